<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_AE">
<context>
    <name>Velarin</name>
    <message>
        <source>Success</source>
        <translation>تمت العملية بنجاح</translation>
    </message>
</context>
</TS>
