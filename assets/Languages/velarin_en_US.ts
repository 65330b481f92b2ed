<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Velarin</name>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
</context>
</TS>
