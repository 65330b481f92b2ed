<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_AE">
<context>
    <name>Velarin</name>
    <message>
        <source>%1 seconds back</source>
        <translation>رجوع %1 ثوانٍ</translation>
    </message>
    <message>
        <source>%1 seconds forward</source>
        <translation>تقدّم %1 ثوانٍ</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>?: these keys</source>
        <translation>؟: هذه المفاتيح</translation>
    </message>
    <message>
        <source>A note needs the lecture's video</source>
        <translation>تحتاج الملاحظة إلى فيديو المحاضرة</translation>
    </message>
    <message>
        <source>About</source>
        <translation>من نحن</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>من نحن</translation>
    </message>
    <message>
        <source>Add a note</source>
        <translation>إضافة ملاحظة</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>حسب النظام</translation>
    </message>
    <message>
        <source>Available once the video plays</source>
        <translation>متاحة حين يبدأ تشغيل الفيديو</translation>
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
        <source>Buy Course</source>
        <translation>شراء مساق </translation>
    </message>
    <message>
        <source>Buy Material</source>
        <translation>شراء مادة </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Cannot find device number</source>
        <translation>تعذّر العثور على رقم الجهاز</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>الكود</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>تأكيد كلمة المرور</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>تواصل معنا</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>تابع المشاهدة</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>الدول</translation>
    </message>
    <message>
        <source>Courses</source>
        <translation>المساقات</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>داكن</translation>
    </message>
    <message>
        <source>Data is not valid</source>
        <translation>البيانات غير صالحة</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Dentistry</source>
        <translation>طب الأسنان</translation>
    </message>
    <message>
        <source>Did you forget your password?</source>
        <translation>هل نسيت كلمة المرور؟</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>الأرقام</translation>
    </message>
    <message>
        <source>Do you want to log out?</source>
        <translation>هل تريد تسجيل الخروج؟</translation>
    </message>
    <message>
        <source>Eastern Arabic digits</source>
        <translation>الأرقام المشرقية</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Email is not valid</source>
        <translation>البريد الإلكتروني غير صالح</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>الخروج من ملء الشاشة</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>Export notes</source>
        <translation>تصدير الملاحظات</translation>
    </message>
    <message>
        <source>F: full screen; Esc leaves it</source>
        <translation>F: ملء الشاشة؛ Esc للخروج منه</translation>
    </message>
    <message>
        <source>Follow the system</source>
        <translation>حسب النظام</translation>
    </message>
    <message>
        <source>Follows the system's text size</source>
        <translation>يتبع حجم النص في النظام</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>ملء الشاشة</translation>
    </message>
    <message>
        <source>Full screen left</source>
        <translation>تم الخروج من ملء الشاشة</translation>
    </message>
    <message>
        <source>Full screen. Esc leaves it.</source>
        <translation>ملء الشاشة. اضغط Esc للخروج منه.</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>دراسة دولية</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>How To Register</source>
        <translation>طريقة التسجيل</translation>
    </message>
    <message>
        <source>How To Register?</source>
        <translation>كيف أسجل؟</translation>
    </message>
    <message>
        <source>It mustn't be empty</source>
        <translation>لا يمكن ترك هذا الحقل فارغاً</translation>
    </message>
    <message>
        <source>J / L: %1 seconds back / forward</source>
        <translation>J / L: رجوع / تقدّم %1 ثوانٍ</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Lectures</source>
        <translation>المحاضرات</translation>
    </message>
    <message>
        <source>Left arrow / Right arrow: %1 seconds back / forward</source>
        <translation>السهم الأيسر / السهم الأيمن: رجوع / تقدّم %1 ثوانٍ</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>المستويات الدراسية</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>فاتح</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>جارٍ التحميل</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>جارٍ التحميل ...</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>دراسة محلية</translation>
    </message>
    <message>
        <source>Log in to keep notes</source>
        <translation>سجّل الدخول لحفظ الملاحظات</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Malformed request.</source>
        <translation>الطلب غير صالح.</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>ماركداون (*.md)</translation>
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
        <source>Minutes</source>
        <translation>دقيقة</translation>
    </message>
    <message>
        <source>Mismatch</source>
        <translation>غير متطابقة</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>تعديل</translation>
    </message>
    <message>
        <source>My Courses</source>
        <translation>كورساتي</translation>
    </message>
    <message>
        <source>My Subjects</source>
        <translation>موادي</translation>
    </message>
    <message>
        <source>My notes</source>
        <translation>ملاحظاتي</translation>
    </message>
    <message>
        <source>N: a note at this moment</source>
        <translation>N: ملاحظة عند هذه اللحظة</translation>
    </message>
    <message>
        <source>News</source>
        <translation>الأخبار</translation>
    </message>
    <message>
        <source>News Feed</source>
        <translation>آخر الأخبار</translation>
    </message>
    <message>
        <source>No Internet Connection</source>
        <translation>لا يوجد اتصال بالإنترنت</translation>
    </message>
    <message>
        <source>No notes found</source>
        <translation>لم يتم العثور على ملاحظات</translation>
    </message>
    <message>
        <source>No notes on this lecture yet</source>
        <translation>لا توجد ملاحظات على هذه المحاضرة بعد</translation>
    </message>
    <message>
        <source>No notes yet</source>
        <translation>لا توجد ملاحظات بعد</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>السرعة العادية</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>المطلوب غير موجود.</translation>
    </message>
    <message>
        <source>Note changed</source>
        <translation>تم تعديل الملاحظة</translation>
    </message>
    <message>
        <source>Note deleted</source>
        <translation>تم حذف الملاحظة</translation>
    </message>
    <message>
        <source>Note restored</source>
        <translation>تمت استعادة الملاحظة</translation>
    </message>
    <message>
        <source>Note saved at %1</source>
        <translation>تم حفظ الملاحظة عند %1</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>الملاحظات</translation>
    </message>
    <message>
        <source>Notes on this lecture</source>
        <translation>ملاحظات هذه المحاضرة</translation>
    </message>
    <message>
        <source>Nursing</source>
        <translation>التمريض</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>فتح الرابط</translation>
    </message>
    <message>
        <source>Order Summarization</source>
        <translation>ملخص الطلب</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>متوقف مؤقتاً</translation>
    </message>
    <message>
        <source>Pharmacy</source>
        <translation>الصيدلة</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>رقم الهاتف</translation>
    </message>
    <message>
        <source>Phone is not valid</source>
        <translation>رقم الهاتف غير صالح</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>سرعة التشغيل</translation>
    </message>
    <message>
        <source>Player keys</source>
        <translation>مفاتيح المشغّل</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>قيد التشغيل</translation>
    </message>
    <message>
        <source>Playing from %1</source>
        <translation>التشغيل من %1</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>الرجاء إدخال كلمة المرور</translation>
    </message>
    <message>
        <source>Please fill in this form to complete the signup</source>
        <translation>يرجى تعبئة هذا النموذج لإكمال إنشاء الحساب</translation>
    </message>
    <message>
        <source>Please wait for the current request to finish</source>
        <translation>يرجى الانتظار حتى ينتهي الطلب الحالي</translation>
    </message>
    <message>
        <source>Point</source>
        <translation> نقطة</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>الملف الشخصي</translation>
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
        <source>Read More</source>
        <translation>اقرأ المزيد</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>استعادة</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>إنشاء حساب</translation>
    </message>
    <message>
        <source>Reset your password here</source>
        <translation>أعد تعيين كلمة المرور من هنا</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Search my notes</source>
        <translation>البحث في ملاحظاتي</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>الأقسام</translation>
    </message>
    <message>
        <source>Shift+. / Shift+,: faster / slower</source>
        <translation>Shift+. / Shift+,: أسرع / أبطأ</translation>
    </message>
    <message>
        <source>Skip &gt;&gt;</source>
        <translation>تخطي &gt;&gt;</translation>
    </message>
    <message>
        <source>Space or K: play or pause</source>
        <translation>المسافة أو K: تشغيل أو إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Speed %1</source>
        <translation>السرعة %1</translation>
    </message>
    <message>
        <source>Subjects</source>
        <translation>المواد</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>إرسال</translation>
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
        <source>Test My Self</source>
        <translation>اختبر نفسك</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>حجم النص</translation>
    </message>
    <message>
        <source>The arrows follow the video's timeline in both languages: Left always goes back.</source>
        <translation>تتبع الأسهم خط زمن الفيديو في اللغتين: السهم الأيسر يرجع دائماً إلى الخلف.</translation>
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
        <source>The lecture is open in its own window</source>
        <translation>المحاضرة مفتوحة في نافذة مستقلة</translation>
    </message>
    <message>
        <source>The lecture page has stopped</source>
        <translation>توقفت صفحة المحاضرة</translation>
    </message>
    <message>
        <source>The note could not be saved</source>
        <translation>تعذّر حفظ الملاحظة</translation>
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
        <source>The video is not available now, please try again.</source>
        <translation>الفيديو غير متاح الآن، يرجى المحاولة مرة أخرى.</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>المظهر</translation>
    </message>
    <message>
        <source>The video is not ready to play</source>
        <translation>الفيديو غير جاهز للتشغيل بعد</translation>
    </message>
    <message>
        <source>There is no countries to show</source>
        <translation>لا توجد دول لعرضها</translation>
    </message>
    <message>
        <source>There is no courses to show</source>
        <translation>لا توجد مساقات لعرضها</translation>
    </message>
    <message>
        <source>There is no data to show</source>
        <translation>لا توجد بيانات لعرضها</translation>
    </message>
    <message>
        <source>There is no levels to show</source>
        <translation>لا توجد مستويات لعرضها</translation>
    </message>
    <message>
        <source>There is no subjects to show</source>
        <translation>لا توجد مواد لعرضها</translation>
    </message>
    <message>
        <source>There is no universities to show</source>
        <translation>لا توجد جامعات لعرضها</translation>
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
        <source>This lecture is no longer available</source>
        <translation>هذه المحاضرة لم تعد متاحة</translation>
    </message>
    <message>
        <source>This page has no video to play</source>
        <translation>لا يوجد في هذه الصفحة فيديو لتشغيله</translation>
    </message>
    <message>
        <source>This page has no video whose speed can be set</source>
        <translation>لا يوجد في هذه الصفحة فيديو يمكن ضبط سرعته</translation>
    </message>
    <message>
        <source>This video cannot be played</source>
        <translation>تعذّر تشغيل هذا الفيديو</translation>
    </message>
    <message>
        <source>Too many failed attempts. Please try again later.</source>
        <translation>محاولات خاطئة كثيرة. يرجى المحاولة مرة أخرى لاحقاً.</translation>
    </message>
    <message>
        <source>Total Order:</source>
        <translation>إجمالي الطلب:</translation>
    </message>
    <message>
        <source>Unauthenticated.</source>
        <translation>يجب عليك تسجيل الدخول أولاً.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>تراجع</translation>
    </message>
    <message>
        <source>Universities</source>
        <translation>الجامعات</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>حدث خطأ غير معروف</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message>
        <source>Velarin is already running but does not answer. Close it, then start Velarin again.</source>
        <translation>فيلارين يعمل بالفعل لكنه لا يستجيب. أغلقه ثم شغّل فيلارين من جديد.</translation>
    </message>
    <message>
        <source>Video progress</source>
        <translation>تقدّم الفيديو</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تنبيه</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>تمت المشاهدة</translation>
    </message>
    <message>
        <source>Watched %1 of %2</source>
        <translation>تمت مشاهدة %1 من %2</translation>
    </message>
    <message>
        <source>We have emailed your password reset link.</source>
        <translation>أرسلنا إلى بريدك الإلكتروني رابطاً لإعادة تعيين كلمة المرور.</translation>
    </message>
    <message>
        <source>We will send you an email to recover</source>
        <translation>سنرسل إليك رسالة على بريدك الإلكتروني لاستعادة حسابك</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>صفحة ويب (*.html)</translation>
    </message>
    <message>
        <source>Western digits</source>
        <translation>الأرقام الغربية</translation>
    </message>
    <message>
        <source>Write the note first</source>
        <translation>اكتب الملاحظة أولاً</translation>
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
    <message>
        <source>You have to login first</source>
        <translation>يجب عليك تسجيل الدخول أولاً</translation>
    </message>
    <message>
        <source>Your note</source>
        <translation>ملاحظتك</translation>
    </message>
    <message>
        <source>Your note at %1</source>
        <translation>ملاحظتك عند %1</translation>
    </message>
    <message>
        <source>Your notes could not be saved on this computer. They are kept until you log out.</source>
        <translation>تعذّر حفظ ملاحظاتك على هذا الجهاز. ستبقى محفوظة حتى تسجّل الخروج.</translation>
    </message>
    <message>
        <source>Your notes could not be saved to this file. Choose another place.</source>
        <translation>تعذّر حفظ ملاحظاتك في هذا الملف. اختر مكانًا آخر.</translation>
    </message>
    <message>
        <source>Your notes were saved</source>
        <translation>تم حفظ ملاحظاتك</translation>
    </message>
</context>
</TS>
