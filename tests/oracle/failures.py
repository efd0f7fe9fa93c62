"""The failures an oracle collects, printed one a line at its end."""


class Failures:
    def __init__(self):
        self.lines = []

    def check(self, condition, text):
        if not condition:
            self.lines.append(text)
        return condition

    def report(self):
        """Prints the failures; answers the exit status, 1 when there is one."""
        for line in self.lines:
            print(line)
        return 1 if self.lines else 0
