<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Velarin</name>
    <message>
        <source>%1 seconds back</source>
        <translation>%1 seconds back</translation>
    </message>
    <message>
        <source>%1 seconds forward</source>
        <translation>%1 seconds forward</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1x</translation>
    </message>
    <message>
        <source>?: these keys</source>
        <translation>?: these keys</translation>
    </message>
    <message>
        <source>A note needs the lecture's video</source>
        <translation>A note needs the lecture's video</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>About Us</translation>
    </message>
    <message>
        <source>Add a note</source>
        <translation>Add a note</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Available once the video plays</source>
        <translation>Available once the video plays</translation>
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
        <source>Buy Course</source>
        <translation>Buy course </translation>
    </message>
    <message>
        <source>Buy Material</source>
        <translation>Buy subject </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cannot find device number</source>
        <translation>Cannot find device number</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Continue watching</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Countries</translation>
    </message>
    <message>
        <source>Courses</source>
        <translation>Courses</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Data is not valid</source>
        <translation>Data is not valid</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Dentistry</source>
        <translation>Dentistry</translation>
    </message>
    <message>
        <source>Did you forget your password?</source>
        <translation>Did you forget your password?</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>Do you want to log out?</source>
        <translation>Do you want to log out?</translation>
    </message>
    <message>
        <source>Eastern Arabic digits</source>
        <translation>Eastern Arabic digits</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Email is not valid</source>
        <translation>Email is not valid</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>Exit full screen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export notes</source>
        <translation>Export notes</translation>
    </message>
    <message>
        <source>F: full screen; Esc leaves it</source>
        <translation>F: full screen; Esc leaves it</translation>
    </message>
    <message>
        <source>Follow the system</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>Follows the system's text size</source>
        <translation>Follows the system's text size</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Full screen left</source>
        <translation>Full screen left</translation>
    </message>
    <message>
        <source>Full screen. Esc leaves it.</source>
        <translation>Full screen. Esc leaves it.</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>How To Register</source>
        <translation>How To Register</translation>
    </message>
    <message>
        <source>How To Register?</source>
        <translation>How to register?</translation>
    </message>
    <message>
        <source>It mustn't be empty</source>
        <translation>It mustn't be empty</translation>
    </message>
    <message>
        <source>J / L: %1 seconds back / forward</source>
        <translation>J / L: %1 seconds back / forward</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Lectures</source>
        <translation>Lectures</translation>
    </message>
    <message>
        <source>Left arrow / Right arrow: %1 seconds back / forward</source>
        <translation>Left arrow / Right arrow: %1 seconds back / forward</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>Loading ...</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Log in to keep notes</source>
        <translation>Log in to keep notes</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>Malformed request.</source>
        <translation>Malformed request.</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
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
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Mismatch</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>My Courses</source>
        <translation>My Courses</translation>
    </message>
    <message>
        <source>My Subjects</source>
        <translation>My Subjects</translation>
    </message>
    <message>
        <source>My notes</source>
        <translation>My notes</translation>
    </message>
    <message>
        <source>N: a note at this moment</source>
        <translation>N: a note at this moment</translation>
    </message>
    <message>
        <source>News</source>
        <translation>News</translation>
    </message>
    <message>
        <source>News Feed</source>
        <translation>News Feed</translation>
    </message>
    <message>
        <source>No Internet Connection</source>
        <translation>No Internet Connection</translation>
    </message>
    <message>
        <source>No notes found</source>
        <translation>No notes found</translation>
    </message>
    <message>
        <source>No notes on this lecture yet</source>
        <translation>No notes on this lecture yet</translation>
    </message>
    <message>
        <source>No notes yet</source>
        <translation>No notes yet</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>Normal speed</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Not found.</translation>
    </message>
    <message>
        <source>Note changed</source>
        <translation>Note changed</translation>
    </message>
    <message>
        <source>Note deleted</source>
        <translation>Note deleted</translation>
    </message>
    <message>
        <source>Note restored</source>
        <translation>Note restored</translation>
    </message>
    <message>
        <source>Note saved at %1</source>
        <translation>Note saved at %1</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Notes on this lecture</source>
        <translation>Notes on this lecture</translation>
    </message>
    <message>
        <source>Nursing</source>
        <translation>Nursing</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Open link</translation>
    </message>
    <message>
        <source>Order Summarization</source>
        <translation>Order summary</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Pharmacy</source>
        <translation>Pharmacy</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Phone is not valid</source>
        <translation>Phone is not valid</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>Player keys</source>
        <translation>Player keys</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>Playing from %1</source>
        <translation>Playing from %1</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>Please enter a password</translation>
    </message>
    <message>
        <source>Please fill in this form to complete the signup</source>
        <translation>Please fill in this form to complete the signup</translation>
    </message>
    <message>
        <source>Please wait for the current request to finish</source>
        <translation>Please wait for the current request to finish</translation>
    </message>
    <message>
        <source>Point</source>
        <translation> points</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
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
        <source>Read More</source>
        <translation>Read More</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Reset your password here</source>
        <translation>Reset your password here</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Search my notes</source>
        <translation>Search my notes</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Shift+. / Shift+,: faster / slower</source>
        <translation>Shift+. / Shift+,: faster / slower</translation>
    </message>
    <message>
        <source>Skip &gt;&gt;</source>
        <translation>Skip &gt;&gt;</translation>
    </message>
    <message>
        <source>Space or K: play or pause</source>
        <translation>Space or K: play or pause</translation>
    </message>
    <message>
        <source>Speed %1</source>
        <translation>Speed %1</translation>
    </message>
    <message>
        <source>Subjects</source>
        <translation>Subjects</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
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
        <source>Test My Self</source>
        <translation>Test My Self</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>The arrows follow the video's timeline in both languages: Left always goes back.</source>
        <translation>The arrows follow the video's timeline in both languages: Left always goes back.</translation>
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
        <source>The lecture is open in its own window</source>
        <translation>The lecture is open in its own window</translation>
    </message>
    <message>
        <source>The lecture page has stopped</source>
        <translation>The lecture page has stopped</translation>
    </message>
    <message>
        <source>The note could not be saved</source>
        <translation>The note could not be saved</translation>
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
        <source>The video is not available now, please try again.</source>
        <translation>The video is not available now, please try again.</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>The video is not ready to play</source>
        <translation>The video is not ready to play</translation>
    </message>
    <message>
        <source>There is no countries to show</source>
        <translation>There are no countries to show</translation>
    </message>
    <message>
        <source>There is no courses to show</source>
        <translation>There are no courses to show</translation>
    </message>
    <message>
        <source>There is no data to show</source>
        <translation>There is no data to show</translation>
    </message>
    <message>
        <source>There is no levels to show</source>
        <translation>There are no levels to show</translation>
    </message>
    <message>
        <source>There is no subjects to show</source>
        <translation>There are no subjects to show</translation>
    </message>
    <message>
        <source>There is no universities to show</source>
        <translation>There are no universities to show</translation>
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
        <source>This lecture is no longer available</source>
        <translation>This lecture is no longer available</translation>
    </message>
    <message>
        <source>This page has no video to play</source>
        <translation>This page has no video to play</translation>
    </message>
    <message>
        <source>This page has no video whose speed can be set</source>
        <translation>This page has no video whose speed can be set</translation>
    </message>
    <message>
        <source>This video cannot be played</source>
        <translation>This video cannot be played</translation>
    </message>
    <message>
        <source>Too many failed attempts. Please try again later.</source>
        <translation>Too many failed attempts. Please try again later.</translation>
    </message>
    <message>
        <source>Total Order:</source>
        <translation>Total order:</translation>
    </message>
    <message>
        <source>Unauthenticated.</source>
        <translation>Unauthenticated.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Universities</source>
        <translation>Universities</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Velarin is already running but does not answer. Close it, then start Velarin again.</source>
        <translation>Velarin is already running but does not answer. Close it, then start Velarin again.</translation>
    </message>
    <message>
        <source>Video progress</source>
        <translation>Video progress</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Watched</translation>
    </message>
    <message>
        <source>Watched %1 of %2</source>
        <translation>Watched %1 of %2</translation>
    </message>
    <message>
        <source>We have emailed your password reset link.</source>
        <translation>We have emailed your password reset link.</translation>
    </message>
    <message>
        <source>We will send you an email to recover</source>
        <translation>We will send you an email to recover</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>Web page (*.html)</translation>
    </message>
    <message>
        <source>Western digits</source>
        <translation>Western digits</translation>
    </message>
    <message>
        <source>Write the note first</source>
        <translation>Write the note first</translation>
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
    <message>
        <source>You have to login first</source>
        <translation>You have to login first</translation>
    </message>
    <message>
        <source>Your note</source>
        <translation>Your note</translation>
    </message>
    <message>
        <source>Your note at %1</source>
        <translation>Your note at %1</translation>
    </message>
    <message>
        <source>Your notes could not be saved on this computer. They are kept until you log out.</source>
        <translation>Your notes could not be saved on this computer. They are kept until you log out.</translation>
    </message>
    <message>
        <source>Your notes could not be saved to this file. Choose another place.</source>
        <translation>Your notes could not be saved to this file. Choose another place.</translation>
    </message>
    <message>
        <source>Your notes were saved</source>
        <translation>Your notes were saved</translation>
    </message>
</context>
</TS>
