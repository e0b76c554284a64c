<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Otwórz folder</translation>
    </message>
    <message>
        <source>Save window</source>
        <translation>Zapisz okno</translation>
    </message>
    <message>
        <source>Save track</source>
        <translation>Zapisz trasę</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Speed, km/h</source>
        <translation>Prędkość, km/h</translation>
    </message>
</context>
</TS>
