<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Velarin</name>
    <message>
        <source>About Us</source>
        <translation>About Us</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>Cannot find device number</source>
        <translation>Cannot find device number</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Data is not valid</source>
        <translation>Data is not valid</translation>
    </message>
    <message>
        <source>Dentistry</source>
        <translation>Dentistry</translation>
    </message>
    <message>
        <source>Email is not valid</source>
        <translation>Email is not valid</translation>
    </message>
    <message>
        <source>How To Register</source>
        <translation>How To Register</translation>
    </message>
    <message>
        <source>It mustn't be empty</source>
        <translation>It mustn't be empty</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Malformed request.</source>
        <translation>Malformed request.</translation>
    </message>
    <message>
        <source>Medical Laboratories</source>
        <translation>Medical Laboratories</translation>
    </message>
    <message>
        <source>Medicine</source>
        <translation>Medicine</translation>
    </message>
    <message>
        <source>Method not allowed.</source>
        <translation>Method not allowed.</translation>
    </message>
    <message>
        <source>Mismatch</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>News</source>
        <translation>News</translation>
    </message>
    <message>
        <source>No Internet Connection</source>
        <translation>No Internet Connection</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Not found.</translation>
    </message>
    <message>
        <source>Nursing</source>
        <translation>Nursing</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Open link</translation>
    </message>
    <message>
        <source>Pharmacy</source>
        <translation>Pharmacy</translation>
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
        <source>Profile updated successfully.</source>
        <translation>Profile updated successfully.</translation>
    </message>
    <message>
        <source>Quizzes</source>
        <translation>Quizzes</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Successfully logged out.</source>
        <translation>Successfully logged out.</translation>
    </message>
    <message>
        <source>The course has been purchased successfully.</source>
        <translation>The course has been purchased successfully.</translation>
    </message>
    <message>
        <source>The demo account is not available now.</source>
        <translation>The demo account is not available now.</translation>
    </message>
    <message>
        <source>The given data was invalid.</source>
        <translation>The given data was invalid.</translation>
    </message>
    <message>
        <source>The request is too large.</source>
        <translation>The request is too large.</translation>
    </message>
    <message>
        <source>The service is busy, please try again.</source>
        <translation>The service is busy, please try again.</translation>
    </message>
    <message>
        <source>The subject has been purchased successfully.</source>
        <translation>The subject has been purchased successfully.</translation>
    </message>
    <message>
        <source>The value is not in range</source>
        <translation>The value is not in range</translation>
    </message>
    <message>
        <source>These credentials do not match our records.</source>
        <translation>These credentials do not match our records.</translation>
    </message>
    <message>
        <source>This account is blocked.</source>
        <translation>This account is blocked.</translation>
    </message>
    <message>
        <source>This code has already been used.</source>
        <translation>This code has already been used.</translation>
    </message>
    <message>
        <source>This code is not valid.</source>
        <translation>This code is not valid.</translation>
    </message>
    <message>
        <source>This device is linked to another account</source>
        <translation>This device is linked to another account</translation>
    </message>
    <message>
        <source>Unauthenticated.</source>
        <translation>Unauthenticated.</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>We have emailed your password reset link.</source>
        <translation>We have emailed your password reset link.</translation>
    </message>
    <message>
        <source>You already own this course.</source>
        <translation>You already own this course.</translation>
    </message>
    <message>
        <source>You already own this subject.</source>
        <translation>You already own this subject.</translation>
    </message>
    <message>
        <source>You have to buy the subject or course First</source>
        <translation>You have to buy the subject or course First</translation>
    </message>
</context>
</TS>
