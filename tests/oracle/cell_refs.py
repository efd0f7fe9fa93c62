#!/usr/bin/python3
"""Cell references as openpyxl reads and writes them, for the workbook model's reference tests.

  cell_refs.py letters         every column letter from 1 to 16384, one per line
  cell_refs.py ranges R...     for each range: min_col min_row max_col max_row (1-based; 0 for none)
"""
import sys

from openpyxl.utils import get_column_letter
from openpyxl.utils.cell import range_boundaries


def main():
    if sys.argv[1] == "letters":
        for i in range(1, 16385):
            print(get_column_letter(i))
    elif sys.argv[1] == "ranges":
        for text in sys.argv[2:]:
            bounds = range_boundaries(text)
            print(" ".join(str(b or 0) for b in bounds))


if __name__ == "__main__":
    main()
