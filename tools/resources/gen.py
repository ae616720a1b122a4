"""Entry point of the resource generator: python3 gen.py RESOURCES_DIR [pictures|fonts|sounds|data|anims]..."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def main():
    res = os.path.abspath(sys.argv[1])
    steps = sys.argv[2:] or ["pictures", "fonts", "sounds", "data", "anims"]
    for step in steps:
        mod = __import__(step)
        mod.run(res)


if __name__ == "__main__":
    main()
