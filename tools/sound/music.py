"""The three music loops, written for the sequencer.

Each builder returns a Song, not yet rendered (render() takes seconds); every bar is a whole 4/4 bar of 16 steps so the loop closes
on a bar line. Melodies use 'NOTE/steps' tokens (see Track.melody).
"""

import functools

import instruments as ins
from sequencer import Song

MUSIC = {}


def music(name):
    def register(fn):
        MUSIC[name] = fn
        return fn
    return register


@music("Theme")
def theme():
    """The dungeon: A minor, 92 bpm, a slow breathing melody over dim arpeggios."""
    chords = ["Am", "F", "C", "G", "Am", "F", "Dm", "E",
              "Am", "F", "C", "G", "Dm", "Am", "E", "E"]
    tune = [
        "r/4 A4/4 C5/4 E5/4",
        "F5/8 E5/4 C5/4",
        "G4/4 C5/4 E5/6 D5/2",
        "D5/12 r/4",
        "r/4 A4/4 C5/4 E5/4",
        "A5/8 G5/4 F5/4",
        "F5/4 E5/4 D5/4 F5/4",
        "E5/8 G#4/4 B4/4",
        "C5/4 B4/2 A4/2 E5/8",
        "F5/4 E5/2 D5/2 C5/8",
        "E5/4 D5/2 C5/2 G5/8",
        "F5/4 E5/4 D5/8",
        "D5/4 F5/4 A5/6 G5/2",
        "E5/8 C5/4 A4/4",
        "B4/4 G#4/4 B4/4 D5/4",
        "E5/12 r/4",
    ]
    song = Song(bpm=92, bars=len(chords))
    lead = song.track(ins.flute, pan=0.1, level=1.0, reverb=0.55, delay=0.35)
    arp = song.track(ins.glass_pluck, pan=-0.45, level=0.55, reverb=0.5, delay=0.4)
    pads = song.track(ins.pad, pan=0.3, level=0.8, reverb=0.6)
    low = song.track(ins.soft_bass, pan=0.0, level=0.7, reverb=0.1)
    drum = song.track(ins.boom, pan=0.0, level=0.8, reverb=0.35)
    stick = song.track(ins.rim, pan=0.25, level=1.4, reverb=0.4)
    shake = song.track(ins.shaker, pan=-0.3, level=1.5, reverb=0.2)
    for bar, chord in enumerate(chords):
        pads.chord(bar, chord, octave=3)
        low.bassline(bar, chord, "1/6 1/2 5/4 8/2 5/2")
        arp.arpeggio(bar, chord, "0 1 2 4 3 2 1 2", octave=4, rate=2, hold=2, velocity=0.9)
        if bar >= 4:
            # The first four bars breathe without a beat; the drums come in after.
            lead.melody(bar, tune[bar])
            drum.drums(bar, "x.........x..... ")
            stick.drums(bar, "........x.......")
            shake.drums(bar, "o.o.x.o.o.o.x.o." if bar % 2 else "o.o.x.o.o.o.x.oo")
        else:
            lead.melody(bar, tune[bar], velocity=0.8)
            shake.drums(bar, "....o.......o...")
    return song.mix_settings(room=0.84, damping=0.35, reverb_level=0.9, delay_steps=6, feedback=0.38,
                       delay_level=0.45)


@music("Battle Music")
def battle():
    """The boss: D minor, 152 bpm, pumping octave bass, staccato lead, four-on-the-floor."""
    chords = ["Dm", "Dm", "Bb", "C", "Dm", "Dm", "Bb", "A",
              "Gm", "Gm", "Dm", "Dm", "Bb", "C", "A", "A",
              "Dm", "Bb", "Gm", "A"]
    tune = [
        "D5/2 D5/2 A4/2 D5/2 F5/3 E5/3 D5/2",
        "C5/2 D5/2 E5/2 F5/2 E5/4 A4/4",
        "D5/2 D5/2 Bb4/2 D5/2 F5/3 G5/3 F5/2",
        "E5/4 G5/4 E5/4 C5/4",
        "D5/2 D5/2 A4/2 D5/2 F5/3 E5/3 D5/2",
        "F5/2 G5/2 A5/2 G5/2 F5/4 D5/4",
        "Bb5/4 A5/4 G5/4 F5/4",
        "E5/4 C#5/4 E5/4 A5/4",
        "G5/8 F5/4 D5/4",
        "Bb4/4 D5/4 G5/8",
        "A5/8 F5/4 D5/4",
        "E5/4 F5/4 A5/8",
        "F5/2 F5/2 D5/2 F5/2 Bb5/4 A5/4",
        "G5/2 G5/2 E5/2 G5/2 C6/4 Bb5/4",
        "A5/4 G5/2 F5/2 E5/4 C#5/4",
        "A4/2 C#5/2 E5/2 A5/2 C#6/4 r/4",
        "r/16", "r/16", "r/16", "r/16",
    ]
    song = Song(bpm=152, bars=len(chords))
    lead = song.track(functools.partial(ins.pulse_lead, duty=0.25), pan=0.15, level=1.0, reverb=0.25,
                      delay=0.3)
    arp = song.track(functools.partial(ins.pluck_voice, tau=0.08, cutoff=2600.0, duty=0.3), pan=-0.4,
                     level=0.75, reverb=0.2, delay=0.25)
    low = song.track(functools.partial(ins.bass, cutoff=500.0, bite=3.0), pan=0.0, level=1.0)
    pads = song.track(ins.pad, pan=0.35, level=0.55, reverb=0.4)
    kick = song.track(ins.kick, level=1.0)
    snare = song.track(ins.snare, pan=0.05, level=1.6, reverb=0.2)
    hats = song.track(ins.hat, pan=-0.2, level=2.2)
    cymbal = song.track(ins.crash, pan=0.3, level=1.6, reverb=0.3)
    for bar, chord in enumerate(chords):
        low.bassline(bar, chord, "1/2 8/2 1/2 8/2 1/2 8/2 1/2 8/2")
        arp.arpeggio(bar, chord, "0 1 2 3 2 1 0 1 0 1 2 3 4 3 2 1", octave=4, velocity=0.8)
        lead.melody(bar, tune[bar])
        kick.drums(bar, "x...x...x...x...")
        hats.drums(bar, "oxoxoxoxoxoxoxox" if bar < 16 else "xxoxxxoxxxoxxxox")
        if bar == len(chords) - 1:
            snare.drums(bar, "....x...x.x.xxxx")  # fill back round to the top
        else:
            snare.drums(bar, "....x.......x..o")
        if bar % 8 == 0:
            cymbal.drums(bar, "x...............")
        if bar >= 16:
            # The last phrase drops the tune and lets the stabbing chords build the tension.
            pads.chord(bar, chord, octave=4, length=2, step=0)
            pads.chord(bar, chord, octave=4, length=2, step=6)
            pads.chord(bar, chord, octave=4, length=2, step=12)
        elif bar >= 8:
            pads.chord(bar, chord, octave=3)
    return song.mix_settings(room=0.78, damping=0.4, reverb_level=0.6, delay_steps=3, feedback=0.3,
                       delay_level=0.35)


@music("Happy Music")
def happy():
    """The ending: C major, 120 bpm, a skipping melody over a walking bass."""
    chords = ["C", "G", "Am", "F", "C", "G", "F", "G",
              "F", "G", "Em", "Am", "Dm", "G", "C", "C"]
    tune = [
        "E5/2 G5/2 C6/4 G5/2 E5/2 G5/4",
        "D5/2 G5/2 B5/4 A5/2 G5/2 D5/4",
        "C5/2 E5/2 A5/4 G5/2 E5/2 C5/4",
        "F5/4 A5/4 G5/4 F5/4",
        "E5/2 G5/2 C6/4 D6/2 C6/2 G5/4",
        "B5/4 A5/2 G5/2 D5/8",
        "A5/2 G5/2 F5/2 E5/2 F5/4 A5/4",
        "G5/12 r/4",
        "F5/4 E5/2 F5/2 A5/8",
        "G5/4 F5/2 G5/2 B5/8",
        "B5/4 A5/2 G5/2 E5/8",
        "A5/4 G5/2 A5/2 C6/8",
        "D6/4 C6/2 A5/2 F5/8",
        "G5/4 A5/2 B5/2 D6/8",
        "C6/8 G5/4 E5/4",
        "C5/4 E5/4 G5/4 r/4",
    ]
    song = Song(bpm=120, bars=len(chords))
    lead = song.track(ins.square_lead, pan=0.1, level=1.0, reverb=0.3, delay=0.25)
    arp = song.track(functools.partial(ins.pluck_voice, tau=0.12, cutoff=4200.0, duty=0.5), pan=-0.45,
                     level=0.6, reverb=0.25, delay=0.2)
    low = song.track(functools.partial(ins.bass, cutoff=900.0, bite=1.5), level=0.9)
    pads = song.track(ins.pad, pan=0.35, level=0.6, reverb=0.4)
    kick = song.track(ins.kick, level=0.9)
    snare = song.track(ins.snare, pan=0.05, level=1.4, reverb=0.25)
    hats = song.track(ins.hat, pan=-0.25, level=2.0)
    ohats = song.track(ins.open_hat, pan=-0.25, level=1.8)
    for bar, chord in enumerate(chords):
        low.bassline(bar, chord, "1/4 5/2 8/2 5/4 3/2 5/2")
        arp.arpeggio(bar, chord, "0 1 2 3 4 3 2 1", octave=5, rate=2, hold=1, velocity=0.8)
        pads.chord(bar, chord, octave=4)
        lead.melody(bar, tune[bar])
        kick.drums(bar, "x.......x.x.....")
        snare.drums(bar, "....x.......x..." if bar % 4 != 3 else "....x.......x.xo")
        hats.drums(bar, "x.o.x.o.x.o.x.o.")
        ohats.drums(bar, "..x...x...x...x.")
    return song.mix_settings(room=0.75, damping=0.4, reverb_level=0.6, delay_steps=3, feedback=0.3,
                       delay_level=0.35)
