"""Where and how big every figure of a picture test is drawn: the one layout that the drawing
(art/pictures/_gen_quiz/psico_pictures.py) and the checker (psico_check.py) both use, so the
checker judges what the player sees.

Sizes are picture pixels; the pictures are shown at scale 1 on a 640-point-high screen, so at
960x640 a pixel here is a pixel on screen.
"""

OPTION = 130          # an answer picture (on the answer button's face)
OPTION_R = 50         # the slot of the figure on an answer picture
ODD_BOX, ODD_R = 112, 44
SEQ_BOX, SEQ_R = 124, 47
GRID_CELL = 78
GRID_R = GRID_CELL * 0.34
TILE_BIG = 200        # the tile of a mirror or turn puzzle
TILE_SMALL = OPTION - 2
TILE_OVERLAY = 160
TILE_PATH = 220
MIN_PX = 28           # the smallest figure a player must tell apart, across (about 30)
MAX_COUNT = 4         # figures in one slot
SMALL = 0.62          # a "small" figure against a plain one
# how big each outline looks against the slot's radius: the mean of its width and height, halved
EXTENT = {"circle": 0.9, "square": 0.82, "triangle": 0.81, "diamond": 0.81, "star": 0.93, "cross": 0.9,
          "hexagon": 0.85, "arrow": 0.87, "heart": 0.95, "flag": 0.86}


TILE_MARGIN = 4


def tile_cell(side):
    return (side - 2 * TILE_MARGIN) / 3


def tile_radius(side):
    return tile_cell(side) * 0.46


def slot_dim(max_count):
    """Rows and columns of the grid a slot's figures stand on: the same for every slot of a
    picture test, so one figure alone is drawn no bigger than one of a group."""
    return 1 if max_count <= 1 else 2 if max_count <= 4 else 3


def instances(fig, cx, cy, r, dim=None):
    """The figures drawn for one figure entry in a slot of radius r: (x, y, radius) each."""
    count = fig.get("count", 1)
    dim = dim or slot_dim(count)
    each = r if dim == 1 else 2 * r / dim * 0.45
    each *= SMALL if fig.get("size") == "small" else 1.0
    if count == 1:
        return [(cx, cy, each)]
    cols = min(count, dim)
    rows = (count + cols - 1) // cols
    cell = 2 * r / dim
    out = []
    for i in range(count):
        row, col = divmod(i, cols)
        in_row = min(cols, count - row * cols)
        out.append((cx + (col - (in_row - 1) / 2) * cell, cy + (row - (rows - 1) / 2) * cell, each))
    return out


def across(shape, radius):
    """How wide the figure looks, in pixels."""
    return 2 * radius * EXTENT[shape]


def tile_slots(side, x=0, y=0):
    """The centre of each of the nine cells of a tile whose corner is at (x, y)."""
    cell = tile_cell(side)
    m = TILE_MARGIN
    return [(x + m + (c % 3 + 0.5) * cell, y + m + (c // 3 + 0.5) * cell) for c in range(9)]


