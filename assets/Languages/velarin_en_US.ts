<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Velarin</name>
    <message>
        <source>Cannot find device number</source>
        <translation>Cannot find device number</translation>
    </message>
    <message>
        <source>Data is not valid</source>
        <translation>Data is not valid</translation>
    </message>
    <message>
        <source>Email is not valid</source>
        <translation>Email is not valid</translation>
    </message>
    <message>
        <source>It mustn't be empty</source>
        <translation>It mustn't be empty</translation>
    </message>
    <message>
        <source>Mismatch</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>No Internet Connection</source>
        <translation>No Internet Connection</translation>
    </message>
    <message>
        <source>Phone is not valid</source>
        <translation>Phone is not valid</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>Please enter a password</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>The value is not in range</source>
        <translation>The value is not in range</translation>
    </message>
    <message>
        <source>This device is linked to another account</source>
        <translation>This device is linked to another account</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
</context>
</TS>
