"""The string key of a label's English text, shared by the generators and the key filler.

A key is the text's first words, their case kept, joined by "_" ("CHOOSE YOUR LANGUAGE" ->
"CHOOSE_YOUR_LANGUAGE", "Music" -> "Music"): the same words in capitals and in lower case are
different texts on screen. Texts that are names, numbers or filled in by code get no key.
"""
import re

# Shown as written in every language: names, the language names (each in its own language), marks.
KEEP_AS_WRITTEN = {"Player", "ENGLISH", "ESPAÑOL", "FRANÇAIS", "DEUTSCH", "FPSGAME", "X", "TITLE", "+"}
MAX_WORDS = 6


def text_key(text):
    """The key for a text, or None when the text is not translated."""
    if text in KEEP_AS_WRITTEN or not re.search(r"[A-Za-z]", text):
        return None
    if text.startswith("Level :"):  # written by the mission's counter
        return None
    words = re.findall(r"[A-Za-z0-9]+", text.replace("'", ""))
    return "_".join(words[:MAX_WORDS])
