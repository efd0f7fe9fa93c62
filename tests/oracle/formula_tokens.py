#!/usr/bin/python3
"""Formula tokens as openpyxl's tokenizer reads them, for the formula parser's tests.

  formula_tokens.py TEXT...   for each text one line: its operands and operators in order,
                              blank-separated, operators as kind:text (prefix, infix, postfix)
"""
import sys

from openpyxl.formula.tokenizer import Token, Tokenizer


def describe(text):
    parts = []
    for token in Tokenizer(text).items:
        if token.type == Token.OPERAND:
            parts.append(token.value)
        elif token.type in (Token.OP_PRE, Token.OP_IN, Token.OP_POST):
            kind = {Token.OP_PRE: "prefix", Token.OP_IN: "infix", Token.OP_POST: "postfix"}[token.type]
            parts.append("%s:%s" % (kind, token.value))
    return " ".join(parts)


def main():
    for text in sys.argv[1:]:
        print(describe(text))


if __name__ == "__main__":
    main()
