<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Open directory</source>
        <translation>Open directory</translation>
    </message>
    <message>
        <source>Save window</source>
        <translation>Save window</translation>
    </message>
    <message>
        <source>Save track</source>
        <translation>Save track</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Speed, km/h</source>
        <translation>Speed, km/h</translation>
    </message>
</context>
</TS>
