#!/usr/bin/env python3
"""Checks a built RendalKoviant.mld with nothing but struct and codecs.

Usage: read_mld.py FILE.mld

The file must be version 768 with English (United States) 1033 as the default and Polski
1045, every caption the plug-in uses must have a word in both, caption 434 must take exactly
one text argument, and the crash reporter's captions must carry their English texts.
"""
import re
import struct
import sys

CRASH_TEXTS = {
    "cLangCrashTitleBar": "%appname%",
    "cLangCrashExceptMsg": "An application error occurred.",
    "cLangCrashFrozenMsg": "The application seems to be frozen.",
    "cLangCrashBitFaultMsg": 'It seems that the file "%modname%" is damaged!',
    "cLangCrashSendBtnCaption": "REPORT THE ERROR",
    "cLangCrashSaveBtnCaption": "Save",
    "cLangCrashPrintBtnCaption": "Print",
    "cLangCrashShowBtnCaption": "Show details",
    "cLangCrashContinueBtnCaption": "Continue using the application",
    "cLangCrashRestartBtnCaption": "Restart application",
    "cLangCrashCloseBtnCaption": "Close application",
    "cLangCrashOkBtnCaption": "&OK",
    "cLangCrashDetailsBtnCaption": "&Details",
    "cLangCrashPleaseWaitTitle": "Please wait...",
    "cLangCrashPleaseWaitText": "Please wait a moment...",
    "cLangCrashMailSubject": "Bug report",
    "cLangCrashMailBody": "Please find the bug report attached.",
    "cLangCrashSendBoxTitle": "Sending bug report...",
    "cLangCrashPrepareAttachMsg": "Preparing attachments...",
    "cLangCrashMxLookupMsg": "Searching for mail server...",
    "cLangCrashConnectMsg": "Connecting to server...",
    "cLangCrashAuthMsg": "Authenticating...",
    "cLangCrashSendMailMsg": "Sending...",
    "cLangCrashFieldsMsg": "Setting up connection...",
    "cLangCrashSendAttachMsg": "Sending attachments...",
    "cLangCrashSendFinalizeMsg": "Finalizing...",
    "cLangCrashSendFailureMsg": "We are sorry but sending the bug report has failed. "
                                "Please check your Internet connection.",
    "cLangCrashSendAssistant": "Send bug report",
    "cLangCrashSaveAssistant": "Save bug report",
    "cLangCrashPrintAssistant": "Print bug report",
    "cLangCrashContactForm": "Contact details",
    "cLangCrashContinue": "Next >>",
    "cLangCrashSkip": "Skip >>",
    "cLangCrashCancel": "Cancel",
    "cLangCrashYourName": "Your name:",
    "cLangCrashYourEmail": "Your e-mail address:",
    "cLangCrashRememberMe": "Remember me",
    "cLangCrashDetailsForm": "Error details",
    "cLangCrashDetails": "In what situation did the error occur?",
    "cLangCrashScrShotForm": "The screen view at the time the error occurred",
    "cLangCrashAttachCheck": "Attach a screenshot to the bug report",
    "cLangCrashEditImage": "(click image to edit it)",
}
CAPTION_IDS = [1, 2, 3, 4, 5, 6, 22, 425, 426, 434, 435, 438, 439, 440, 441, 442, 443, 444]
LANGUAGES = [("English (United States)", b"ENU", b"en_US", 1033, True), ("Polski", b"PLK", b"pl_PL", 1045, False)]


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("file ends at %d, %d bytes wanted" % (self.pos, n))
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def integer(self):
        return struct.unpack("<i", self.take(4))[0]

    def boolean(self):
        return self.take(1) != b"\x00"

    def ansi(self):
        n = self.integer()
        return self.take(n) if n > 0 else b""

    def wide(self):
        n = self.integer()
        return self.take(2 * n).decode("utf-16-le") if n > 0 else ""


def read(path):
    with open(path, "rb") as f:
        r = Reader(f.read())
    if r.ansi() != b"QdMLF":
        raise ValueError("magic")
    version = r.integer()
    languages = [(r.wide(), r.ansi(), r.ansi(), r.integer(), r.boolean()) for _ in range(r.integer())]
    captions = {}
    for _ in range(r.integer()):
        cap_id = struct.unpack("<I", r.take(4))[0]
        name = r.ansi().decode("cp1252")
        captions[cap_id] = (name, [r.wide() for _ in languages])
    if r.pos != len(r.data):
        raise ValueError("%d bytes after the last caption" % (len(r.data) - r.pos))
    return version, languages, captions


def specifiers(text):
    return re.findall(r"%(?!%)(?:\d+:)?-?\d*(?:\.\d+)?[a-zA-Z]", text.replace("%%", ""))


def main():
    version, languages, captions = read(sys.argv[1])
    errors = []
    if version != 768:
        errors.append("version %d" % version)
    if languages != LANGUAGES:
        errors.append("languages %r" % (languages,))
    by_name = {name: (cap_id, words) for cap_id, (name, words) in captions.items() if name}
    wanted = [(cap_id, captions.get(cap_id, (None, None))[1]) for cap_id in CAPTION_IDS]
    wanted += [(name, by_name.get(name, (None, None))[1]) for name in CRASH_TEXTS]
    for key, words in wanted:
        if words is None:
            errors.append("caption %s is missing" % key)
        elif len(words) != len(languages) or not all(words):
            errors.append("caption %s lacks a word: %r" % (key, words))
    for words in [captions.get(434, (None, []))[1]]:
        for word in words:
            if specifiers(word) != ["%s"]:
                errors.append("caption 434 must take one %%s: %r" % word)
    for name, text in CRASH_TEXTS.items():
        if name in by_name and by_name[name][1][0] != text:
            errors.append("%s reads %r" % (name, by_name[name][1][0]))
    for error in errors:
        print(error)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
