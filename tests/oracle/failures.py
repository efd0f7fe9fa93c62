"""The failures an oracle collects, printed one a line at its end."""


class Failures:
    def __init__(self):
        self.lines = []

    def check(self, condition, text):
        if not condition:
            self.lines.append(text)
        return condition
