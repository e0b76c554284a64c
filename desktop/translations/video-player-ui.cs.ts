<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en_US">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>O aplikaci</translation>
    </message>
    <message>
        <source>Velmora DVR Player</source>
        <translation>Velmora DVR Player</translation>
    </message>
    <message>
        <source>Third-party libraries</source>
        <translation>Knihovny třetích stran</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Knihovna</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>LGPL v3</source>
        <translation>LGPL v3</translation>
    </message>
    <message>
        <source>FFmpeg</source>
        <translation>FFmpeg</translation>
    </message>
    <message>
        <source>GPL v2 or later</source>
        <translation>GPL v2 nebo novější</translation>
    </message>
    <message>
        <source>Qwt</source>
        <translation>Qwt</translation>
    </message>
    <message>
        <source>Qwt License 1.0</source>
        <translation>Licence Qwt 1.0</translation>
    </message>
    <message>
        <source>{fmt}</source>
        <translation>{fmt}</translation>
    </message>
    <message>
        <source>MIT</source>
        <translation>MIT</translation>
    </message>
    <message>
        <source>libudev</source>
        <translation>libudev</translation>
    </message>
    <message>
        <source>LGPL 2.1 or later</source>
        <translation>LGPL 2.1 nebo novější</translation>
    </message>
    <message>
        <source>OpenSSL</source>
        <translation>OpenSSL</translation>
    </message>
    <message>
        <source>Apache 2.0</source>
        <translation>Apache 2.0</translation>
    </message>
    <message>
        <source>Leaflet</source>
        <translation>Leaflet</translation>
    </message>
    <message>
        <source>BSD 2-clause</source>
        <translation>BSD (2 klauzule)</translation>
    </message>
    <message>
        <source>All rights reserved.
© 2026 Velmora</source>
        <translation>Všechna práva vyhrazena.
© 2026 Velmora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>EncodingSettingsDialog</name>
    <message>
        <source>Encoding settings</source>
        <translation>Nastavení ukládání</translation>
    </message>
    <message>
        <source>Video file options</source>
        <translation>Možnosti souboru videa</translation>
    </message>
    <message>
        <source>Only video</source>
        <translation>Jen obraz, bez zvuku</translation>
    </message>
    <message>
        <source>Force reencoding</source>
        <translation>Vynutit překódování</translation>
    </message>
    <message>
        <source>Container type:</source>
        <translation>Formát souboru:</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Přední</translation>
    </message>
    <message>
        <source>Rear</source>
        <translation>Zadní</translation>
    </message>
    <message>
        <source>QuickTime file format (*.mov)</source>
        <translation>Soubor QuickTime (*.mov)</translation>
    </message>
    <message>
        <source>Matroska Multimedia file format (*.mkv)</source>
        <translation>Soubor Matroska (*.mkv)</translation>
    </message>
    <message>
        <source>MPEG-4 Part 12 file format (*.mp4)</source>
        <translation>Soubor MPEG-4 (*.mp4)</translation>
    </message>
    <message>
        <source>Invalid file extesion (must be: &apos;mkv&apos; )</source>
        <translation>Neplatná přípona souboru (má být: &apos;mkv&apos;)</translation>
    </message>
    <message>
        <source>Invalid file extesion (must be: &apos;mov&apos; )</source>
        <translation>Neplatná přípona souboru (má být: &apos;mov&apos;)</translation>
    </message>
    <message>
        <source>Invalid file extesion (must be: &apos;mp4&apos; )</source>
        <translation>Neplatná přípona souboru (má být: &apos;mp4&apos;)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Cut to</source>
        <translation>Uložit úsek jako</translation>
    </message>
    <message>
        <source>File path is empty</source>
        <translation>Není zadána cesta k souboru</translation>
    </message>
    <message>
        <source>Invalid file path</source>
        <translation>Sem nelze soubor uložit</translation>
    </message>
</context>
<context>
    <name>MapWidget</name>
    <message>
        <source>Zoom in</source>
        <translation>Přiblížit</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Oddálit</translation>
    </message>
</context>
<context>
    <name>OpenDialog</name>
    <message>
        <source>Open external drive</source>
        <translation>Otevřít externí disk</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Otevřít složku</translation>
    </message>
    <message>
        <source>Specified directory is not suitable</source>
        <translation>V této složce nejsou záznamy z autokamery</translation>
    </message>
    <message>
        <source>Choose directory to open</source>
        <translation>Vybrat složku…</translation>
    </message>
</context>
<context>
    <name>Playlist</name>
    <message>
        <source>km</source>
        <translation>km</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>m</source>
        <translation>min</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>d</source>
        <translation>d</translation>
    </message>
</context>
<context>
    <name>PlotIntervalSelector</name>
    <message>
        <source>Shift + left mouse button</source>
        <translation>Shift + levé tlačítko myši</translation>
    </message>
    <message>
        <source>Shift + right mouse button</source>
        <translation>Shift + pravé tlačítko myši</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Operation status</source>
        <translation>Průběh</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Remaining time: </source>
        <translation>Zbývá: </translation>
    </message>
    <message>
        <source>Calculating remaining time...</source>
        <translation>Odhaduje se zbývající čas...</translation>
    </message>
</context>
<context>
    <name>Version check</name>
    <message>
        <source>Yes</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Application is up-to-date</source>
        <translation>Máte nejnovější verzi aplikace</translation>
    </message>
    <message>
        <source>A new version is available. Want to update?</source>
        <translation>Je k dispozici nová verze. Aktualizovat?</translation>
    </message>
    <message>
        <source>Failed to download updated application</source>
        <translation>Aktualizaci se nepodařilo stáhnout</translation>
    </message>
    <message>
        <source>Cannot write to file </source>
        <translation>Nelze zapsat soubor </translation>
    </message>
    <message>
        <source>Failed to start </source>
        <translation>Nepodařilo se spustit </translation>
    </message>
</context>
</TS>
