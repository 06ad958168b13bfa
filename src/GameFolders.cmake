# The game's folders, lowest first: the one list the build, the tests and the include check read.
# A folder may include the engine and the folders before it here, never one after it; the app
# (src/app, on top) may include them all. Adding a game folder is adding its name here.
set(UNDERCROFT_GAME_FOLDERS menus loot run world level player enemies bot)
