<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_AE">
<context>
    <name>Velarin</name>
    <message>
        <source>Cannot find device number</source>
        <translation>تعذّر العثور على رقم الجهاز</translation>
    </message>
    <message>
        <source>Data is not valid</source>
        <translation>البيانات غير صالحة</translation>
    </message>
    <message>
        <source>Email is not valid</source>
        <translation>البريد الإلكتروني غير صالح</translation>
    </message>
    <message>
        <source>It mustn't be empty</source>
        <translation>لا يمكن ترك هذا الحقل فارغاً</translation>
    </message>
    <message>
        <source>Mismatch</source>
        <translation>غير متطابقة</translation>
    </message>
    <message>
        <source>No Internet Connection</source>
        <translation>لا يوجد اتصال بالإنترنت</translation>
    </message>
    <message>
        <source>Phone is not valid</source>
        <translation>رقم الهاتف غير صالح</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>الرجاء إدخال كلمة المرور</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تمت العملية بنجاح</translation>
    </message>
    <message>
        <source>The value is not in range</source>
        <translation>القيمة خارج النطاق المسموح</translation>
    </message>
    <message>
        <source>This device is linked to another account</source>
        <translation>هذا الجهاز مرتبط بحساب آخر</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>حدث خطأ غير معروف</translation>
    </message>
</context>
</TS>
