<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_AE">
<context>
    <name>Velarin</name>
    <message>
        <source>About Us</source>
        <translation>من نحن</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>شراء</translation>
    </message>
    <message>
        <source>Cannot find device number</source>
        <translation>تعذّر العثور على رقم الجهاز</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>تواصل معنا</translation>
    </message>
    <message>
        <source>Data is not valid</source>
        <translation>البيانات غير صالحة</translation>
    </message>
    <message>
        <source>Dentistry</source>
        <translation>طب الأسنان</translation>
    </message>
    <message>
        <source>Email is not valid</source>
        <translation>البريد الإلكتروني غير صالح</translation>
    </message>
    <message>
        <source>How To Register</source>
        <translation>طريقة التسجيل</translation>
    </message>
    <message>
        <source>It mustn't be empty</source>
        <translation>لا يمكن ترك هذا الحقل فارغاً</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>Malformed request.</source>
        <translation>الطلب غير صالح.</translation>
    </message>
    <message>
        <source>Medical Laboratories</source>
        <translation>التحاليل الطبية</translation>
    </message>
    <message>
        <source>Medicine</source>
        <translation>الطب البشري</translation>
    </message>
    <message>
        <source>Method not allowed.</source>
        <translation>طريقة الطلب غير مسموح بها.</translation>
    </message>
    <message>
        <source>Mismatch</source>
        <translation>غير متطابقة</translation>
    </message>
    <message>
        <source>News</source>
        <translation>الأخبار</translation>
    </message>
    <message>
        <source>No Internet Connection</source>
        <translation>لا يوجد اتصال بالإنترنت</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>المطلوب غير موجود.</translation>
    </message>
    <message>
        <source>Nursing</source>
        <translation>التمريض</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>فتح الرابط</translation>
    </message>
    <message>
        <source>Pharmacy</source>
        <translation>الصيدلة</translation>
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
        <source>Profile updated successfully.</source>
        <translation>تم تحديث الملف الشخصي بنجاح.</translation>
    </message>
    <message>
        <source>Quizzes</source>
        <translation>الاختبارات</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>تمت العملية بنجاح</translation>
    </message>
    <message>
        <source>Successfully logged out.</source>
        <translation>تم تسجيل الخروج بنجاح.</translation>
    </message>
    <message>
        <source>The course has been purchased successfully.</source>
        <translation>تم شراء المساق بنجاح.</translation>
    </message>
    <message>
        <source>The demo account is not available now.</source>
        <translation>الحساب التجريبي غير متاح حالياً.</translation>
    </message>
    <message>
        <source>The given data was invalid.</source>
        <translation>البيانات المدخلة غير صحيحة.</translation>
    </message>
    <message>
        <source>The request is too large.</source>
        <translation>حجم الطلب كبير جداً.</translation>
    </message>
    <message>
        <source>The service is busy, please try again.</source>
        <translation>الخدمة مشغولة الآن، يرجى المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>The subject has been purchased successfully.</source>
        <translation>تم شراء المادة بنجاح.</translation>
    </message>
    <message>
        <source>The value is not in range</source>
        <translation>القيمة خارج النطاق المسموح</translation>
    </message>
    <message>
        <source>These credentials do not match our records.</source>
        <translation>البريد الإلكتروني أو كلمة المرور غير صحيحة.</translation>
    </message>
    <message>
        <source>This account is blocked.</source>
        <translation>هذا الحساب موقوف.</translation>
    </message>
    <message>
        <source>This code has already been used.</source>
        <translation>رمز الشراء هذا مستخدم من قبل.</translation>
    </message>
    <message>
        <source>This code is not valid.</source>
        <translation>رمز الشراء غير صالح.</translation>
    </message>
    <message>
        <source>This device is linked to another account</source>
        <translation>هذا الجهاز مرتبط بحساب آخر</translation>
    </message>
    <message>
        <source>Unauthenticated.</source>
        <translation>يجب عليك تسجيل الدخول أولاً.</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>حدث خطأ غير معروف</translation>
    </message>
    <message>
        <source>We have emailed your password reset link.</source>
        <translation>أرسلنا إلى بريدك الإلكتروني رابطاً لإعادة تعيين كلمة المرور.</translation>
    </message>
    <message>
        <source>You already own this course.</source>
        <translation>أنت مشترك في هذا المساق من قبل.</translation>
    </message>
    <message>
        <source>You already own this subject.</source>
        <translation>أنت مشترك في هذه المادة من قبل.</translation>
    </message>
    <message>
        <source>You have to buy the subject or course First</source>
        <translation>يجب عليك شراء المادة أو المساق أولاً</translation>
    </message>
</context>
</TS>
