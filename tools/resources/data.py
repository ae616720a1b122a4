"""Property lists: texts, element lists, screen layouts, road tables, piece table, levels and
their goals. Every value is a string. Levels follow a gentle curve: plain colour goals first, then
locks, ice, snow, vines, mother vines, portals and holes, then mixes of them."""
import os
import plistlib
import random

import texts


def write(res, path, doc):
    full = os.path.join(res, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as fh:
        plistlib.dump(doc, fh, fmt=plistlib.FMT_XML, sort_keys=False)


def pt(x, y):
    return "{%s,%s}" % (_n(x), _n(y))


def _n(v):
    return ("%.3f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def sprite(image, x, y, scale=1.0, order=1, coor=0):
    return {"image": image, "pos": pt(x, y), "scale": _n(float(scale)), "order": str(order), "coor_tag": str(coor)}


def button(normal, x, y, tag, select=None, order=2):
    return {"normal": normal, "select": select or normal, "pos": pt(x, y), "tag": str(tag), "order": str(order)}


def ctrl(title, normal, x, y, tag, font_size=28, order=2):
    return {"title": title, "normal": normal, "select": normal, "pos": pt(x, y), "font_size": str(font_size),
            "tag": str(tag), "order": str(order)}


def label(text, x, y, size=24, order=3, font="", coor=0):
    return {"font_name": font, "text": text, "pos": pt(x, y), "font_size": str(size), "order": str(order), "coor_tag": str(coor)}


def fnt(text, x, y, font="fonts/numb_gold.fnt", scale=1.0, order=3, coor=0):
    return {"font_name": font, "text": text, "pos": pt(x, y), "fScale": _n(float(scale)), "order": str(order), "coor_tag": str(coor)}


def anim(name, com, numb, delay, x, y, order=2):
    return {"name": name, "pos": pt(x, y), "com_name": com, "numb": str(numb), "delay_time": _n(float(delay)), "order": str(order)}


# ---------------------------------------------------------------------------------------------
# Element lists and screen layouts

# The control buttons the screens share: name -> (title, frame, x, y, tag, font size). The level
# entry, tip, stamina and play screens ask for them by name, through the plain control-button
# list ("plist/nor_ctrl_button.plist", the one CCommonLayer::GetCtrlBt reads) or through the
# control-button list and the layouts' "ctrl_bt" sections; each of those holds all of them.
SHARED_CTRL = {
    "begin": ("", "com_green_big_bt.png", 0.5, 0.79, 2, 28),
    "price_bt_1": ("", "entry_price_bt.png", 0.276, 0.74, 3, 18),
    "price_bt_2": ("", "entry_price_bt.png", 0.5, 0.74, 4, 18),
    "price_bt_3": ("", "entry_price_bt.png", 0.724, 0.74, 5, 18),
    # The stamina panel: the two potions side by side, each with its use and buy buttons.
    "power_use_icon_1": ("Use", "com_green_middle_bt.png", 0.32, 0.565, 2, 26),
    "power_use_icon_2": ("Use", "com_green_middle_bt.png", 0.672, 0.565, 3, 26),
    "power_buy_icon_1": ("", "com_blue_bt_3.png", 0.32, 0.641, 4, 24),
    "power_buy_icon_2": ("", "com_blue_bt_3.png", 0.672, 0.641, 5, 24),
    "power_one_key_full": ("", "com_orange_bt.png", 0.5, 0.747, 6, 28),
    "tip_close": ("", "com_close_blue.png", 0.87, 0.36, 1, 28),
    "add5step_buy": ("", "com_green_big_bt.png", 0.5, 0.6, 2, 28),
    "tip_exchange_buy": ("", "com_green_middle_bt.png", 0.72, 0.59, 3, 28),
}
# The play screen's three tool buttons, asked of CCommonLayer::GetCtrlBt only; the screen puts
# each tool's picture on top.
TOOL_CTRL = {
    "tool_1": ("", "com_min_bg_1.png", 0.62, 0.94, 2, 20),
    "tool_2": ("", "com_min_bg_1.png", 0.76, 0.94, 3, 20),
    "tool_3": ("", "com_min_bg_1.png", 0.9, 0.94, 4, 20),
}
CTRL_SHARED = {name: ctrl(title, frame, x, y, tag, size) for name, (title, frame, x, y, tag, size) in SHARED_CTRL.items()}


def nor_ctrl(title, normal, x, y, tag, font_size=28, order=2, nor_scale=1.0, sel_scale=0.95):
    return {"title": title, "normal": normal, "nor_scale": _n(float(nor_scale)), "select": normal,
            "sel_scale": _n(float(sel_scale)), "font_size": str(font_size), "pos": pt(x, y), "tag": str(tag),
            "order": str(order)}


NOR_CTRL = {name: nor_ctrl(title, frame, x, y, tag, size)
            for name, (title, frame, x, y, tag, size) in list(SHARED_CTRL.items()) + list(TOOL_CTRL.items())}
NOR_CTRL["ok"] = nor_ctrl("OK", "com_green_middle_bt.png", 0.5, 0.58, 1, 30)
NOR_CTRL["cancel"] = nor_ctrl("Cancel", "com_pink_bt.png", 0.665, 0.58, 2, 30)


def element_lists(res):
    write(res, "plist/animation.plist", {
        "lv_glow": anim("lv_ef_1.png", "lv_ef_%d.png", 14, 0.15, 0.5, 0.5),
        "star_flash": anim("bt_star_1.png", "bt_star_%d.png", 6, 0.07, 0.5, 0.5),
        "magic_wand": anim("mw_ef_1.png", "mw_ef_%d.png", 7, 0.05, 0.5, 0.5),
    })
    write(res, "plist/sprite.plist", {
        "score_fnt": sprite("play_bg_2.png", 0.5, 0.16, 1.0, 3),
        "brush": sprite("com_rearrange.png", 0.276, 0.673, 0.9, 3),
        "hammer": sprite("com_hammer.png", 0.5, 0.673, 0.9, 3),
        "magic_wand": sprite("com_magic_stick.png", 0.724, 0.673, 0.9, 3),
        "single_buy": sprite("single_buy_new.png", 0.0, 0.0, 1.0, 4),
        "single_tool_label": sprite("single_numb_new.png", 0.0, 0.0, 1.0, 4),
        "click_tool_aperture": sprite("click_tool_aperture.png", 0.0, 0.0, 1.0, 2),
    })
    write(res, "plist/button.plist", {
        "tool_1": button("com_rearrange.png", 0.62, 0.94, 1),
        "tool_2": button("com_hammer.png", 0.76, 0.94, 2),
        "tool_3": button("com_magic_stick.png", 0.9, 0.94, 3),
        "pause": button("com_stop.png", 0.08, 0.94, 4),
    })
    write(res, "plist/ctrl_button.plist", dict(CTRL_SHARED))
    write(res, "plist/nor_ctrl_button.plist", dict(NOR_CTRL))
    write(res, "plist/label.plist", {
        "single_tool_label": label("0", 0.0, 0.0, 18, 5),
        "level_label": label("Level", 0.1, 0.05, 22),
    })
    write(res, "plist/fnt_label.plist", {
        "score_fnt": fnt("0", 0.5, 0.16, "fonts/numb_gold.fnt", 0.8, 4),
        "step_fnt": fnt("0", 0.16, 0.11, "fonts/yellow_bule_fnt.fnt", 1.0, 4),
    })


def layouts(res):
    write(res, "plist/entry.plist", {
        "base_pic": {"bg_title": sprite("entry_bg_1.png", 0.5, 0.191, 1, 1), "goal_title": sprite("entry_text_1.png", 0.5, 0.354, 1, 2)},
        "sprite": {
            "entry_lock_1": sprite("entry_lock_1.png", 0.276, 0.673, 1, 4), "entry_lock_2": sprite("entry_lock_2.png", 0.5, 0.673, 1, 4),
            "entry_lock_3": sprite("entry_lock_3.png", 0.724, 0.673, 1, 4),
            "price_icon_1": sprite("price_icon_1.png", 0.204, 0.74, 1, 4), "price_icon_2": sprite("price_icon_2.png", 0.428, 0.74, 1, 4),
            "price_icon_3": sprite("price_icon_3.png", 0.652, 0.74, 1, 4),
            "entry_power_red": sprite("entry_power_red.png", 0.62, 0.79, 1, 4),
            "brush": sprite("com_rearrange.png", 0.276, 0.673, 0.9, 3), "hammer": sprite("com_hammer.png", 0.5, 0.673, 0.9, 3),
            "magic_wand": sprite("com_magic_stick.png", 0.724, 0.673, 0.9, 3)},
        "ctrl_bt": dict(CTRL_SHARED),
        "label": {"label_1": label("Pick tools to take along:", 0.5, 0.57, 22),
                  "price_label_1": label("10", 0.306, 0.74, 16), "price_label_2": label("10", 0.53, 0.74, 16),
                  "price_label_3": label("10", 0.754, 0.74, 16)},
        "text": {"title": "Level %d", "text_1": "Pick tools to take along:", "lock": "Level %d",
                 "alread_select": "Selected"},
    })
    write(res, "plist/finish_one.plist", {
        # The fixed stars start grey; the popup lights them as the flying stars land.
        "sprite": {"finish_star_1": sprite("com_star_gray.png", 0.33, 0.3, 1, 3),
                   "finish_star_2": sprite("com_star_gray.png", 0.5, 0.27, 1, 3),
                   "finish_star_3": sprite("com_star_gray.png", 0.67, 0.3, 1, 3)},
        "label": {"finish_one_award_title": label("Reward", 0.24, 0.612, 26), "finish_one_red_numb": label("x1", 0.62, 0.62, 24),
                  "finish_one_reward_tool_numb": label("x1", 0.68, 0.644, 24)},
        "label_fnt": {"finish_one_score": fnt("0", 0.6, 0.453, "fonts/white_green_fnt.fnt", 1.0, 3)},
        "text": {"title": "Level %d"},
    })
    write(res, "plist/finish_one_fail.plist", {
        "label": {"finish_label_1": label("So close! Try again?", 0.5, 0.56, 26)},
        "label_fnt": {"finish_one_score": fnt("0", 0.6, 0.485, "fonts/white_green_fnt.fnt", 1.0, 3)},
        "text": {"title": "Level %d", "text_1": "You ran out of moves."},
    })
    write(res, "plist/power.plist", {
        "sprite": {"use_icon_1": sprite("com_bottle_1.png", 0.32, 0.48, 1, 3), "use_icon_2": sprite("com_bottle_2.png", 0.672, 0.48, 1, 3),
                   "buy_bt_1_ignot": sprite("com_gem.png", 0.28, 0.641, 0.7, 4), "buy_bt_2_ignot": sprite("com_gem.png", 0.632, 0.641, 0.7, 4),
                   "buy_label_bg_1": sprite("com_min_bg_2.png", 0.32, 0.641, 1, 2), "buy_label_bg_2": sprite("com_min_bg_2.png", 0.672, 0.641, 1, 2),
                   "buy_red_2": sprite("com_love.png", 0.29, 0.641, 0.7, 3), "use_red_1": sprite("com_love.png", 0.4, 0.445, 0.8, 3),
                   "use_red_2": sprite("com_love.png", 0.752, 0.445, 0.8, 3)},
        "label": {"current_power": label("%d/30", 0.3, 0.296, 26), "replenish_title": label("Refill stamina", 0.5, 0.372, 24),
                  "cost_tip_1": label("+1 stamina", 0.32, 0.41, 20), "cost_tip_2": label("+5 stamina", 0.672, 0.41, 20),
                  "buy_bt_1_label": label("1", 0.35, 0.641, 24), "buy_bt_2_label": label("4", 0.702, 0.641, 24),
                  "buy_label_1": label("+1", 0.345, 0.641, 22), "buy_label_2": label("+5", 0.697, 0.641, 22),
                  "use_label_1": label("0", 0.4, 0.445, 20), "use_label_2": label("0", 0.752, 0.445, 20)},
        "ctrl_bt": dict(CTRL_SHARED),
        "text": {"recover_time": "%s until %d", "full_of_power": "Stamina is full!"},
    })
    write(res, "plist/tip.plist", {
        # "add_5_step" and "gem" sit on the buy button, in its points; in the exchange panel the
        # units chosen sit between the minus and plus keys and the price field holds the gems.
        "sprite": {"add_5_step": sprite("add_5_step.png", 64, 38, 0.8, 3, 1), "gem": sprite("com_gem.png", 140, 38, 0.8, 4, 1),
                   "exchange_mw_icon_1": sprite("exchange_mw_icon_1.png", 0.22, 0.46, 1, 2),
                   "exchange_mw_icon_2": sprite("exchange_mw_icon_2.png", 0.22, 0.46, 1, 3),
                   "exchange_mw_icon_3": sprite("exchange_mw_icon_3.png", 0.64, 0.515, 1, 2),
                   "exchange_mw_icon_4": sprite("exchange_mw_icon_4.png", 0.57, 0.515, 1, 3)},
        "label": {"count_down": label("(10)", 0.604, 0.5, 28), "exchange_numb": label("1", 0.2515, 0.57, 24),
                  "exchange_ingot_numb": label("4", 0.66, 0.515, 24), "exchange_title": label("", 0.5, 0.375, 28),
                  "exchange_content": label("", 0.62, 0.445, 20)},
        "ctrl_bt": dict(CTRL_SHARED),
        "text": {"exchange_re_title": "Shuffle", "exchange_re_text_1": "Shuffles every piece", "exchange_re_text_2": "on the board.",
                 "exchange_hm_title": "Hammer", "exchange_hm_text_1": "Smashes any one piece", "exchange_hm_text_2": "you tap.",
                 "exchange_mw_title": "Magic Wand", "exchange_mw_text_1": "Turns a piece into", "exchange_mw_text_2": "a line clearer."},
    })
    write(res, "plist/turntable_data.plist", {"text": {"vip0": "Free", "award_numb_1": "x%d", "award_numb_2": "x%.1f"}})
    write(res, "plist/match.plist", {"base_pic": {"title_bg": sprite("match_bg_3.png", 0.5, 0.224, 1, 1)}})
    write(res, "plist/match_area.plist", {"base_pic": {}, "text": {"zone": "Zone %d", "all_rooms": "All rooms"}})
    write(res, "plist/seize_treasure.plist", {"text": {
        "which_period": "Round %d", "already_signup_numb": "Sold: %d/%d", "you_particate_times": "You joined %d times",
        "reward_title": "Winner:", "other_particate_times": "Winner's shares: %d", "lucky_numb": "Lucky no.: %d",
        "reveal_time": "Drawn at:", "numb_st_title": "Number", "time_st_title": "Time", "total_need_numb": "Total: %d",
        "remain_numb": "Left: %d", "total_coupon": "You have %d %s", "per_human_time_image": "%d per number",
        "other_coupon": "%d %s per number, you have %d %s", "seize_treasure_name": "coupon", "past_unveil": "Past Draws",
        "this_time_particate_numb": "Winner's shares: %d", "this_time_lucky_numb": "Lucky no.: %d",
        "calculate_process": "Calculation", "last_buy_numb": "Last %d purchases"}})


# ---------------------------------------------------------------------------------------------
# Road, pieces, single-player tables

CELLS = 6
CELL_W, CELL_H = 460, 597
LEVELS = 51
PER_CELL = [9, 9, 9, 8, 8, 8]


def road_points():
    """Level positions, as ratios of the cell, winding upward from the bottom of cell 0."""
    pts = {}
    lv = 1
    for c in range(CELLS):
        n = PER_CELL[c]
        for j in range(n):
            t = (j + 0.5) / n
            y = 0.93 - t * 0.86
            x = 0.5 + 0.3 * (1 if (j % 4) in (0, 1) else -1) * (0.5 if j % 2 == 0 else 1.0)
            pts[lv] = (c, round(x, 3), round(y, 3))
            lv += 1
    return pts


def road(res):
    pts = road_points()
    numb = {"idx_%d" % c: {} for c in range(CELLS)}
    for lv, (c, x, y) in pts.items():
        numb["idx_%d" % c]["lv_%d" % lv] = {"id": str(lv), "pos": pt(x, y)}
    write(res, "plist/road_numb.plist", numb)
    rnd = random.Random(8)
    pic = {}
    for c in range(CELLS):
        ent = {}
        for j in range(3):
            # Ratios of the 540 x 960 screen placed inside a 460 x 597 cell: x to 0.85, y to 0.62.
            ent["flower_%d" % j] = {"name": "play_flower_1.png", "pos": pt(round(rnd.uniform(0.05, 0.8), 3), round(rnd.uniform(0.04, 0.58), 3)), "order": "0"}
        pic["idx_%d" % c] = ent
    write(res, "plist/road_pic.plist", pic)
    write(res, "plist/road_animation.plist", {"idx_%d" % c: {"sparkle": {"name": "lv_ef_1.png", "pos": pt(0.85, 0.5), "com_name": "lv_ef_%d.png",
                                                                     "numb": "14", "delay_time": "0.15"}} for c in range(CELLS)})
    write(res, "plist/road_match.plist", {"idx_%d" % c: {"match": {"pos": pt(0.15, 0.5)}} for c in range(CELLS)})
    lvpos = {}
    for lv, (c, x, y) in pts.items():
        from_bottom = c * CELL_H + (1 - y) * CELL_H
        off = -(from_bottom - CELL_H / 2)
        off = max(-(CELLS - 1) * CELL_H, min(0.0, off))
        lvpos[str(lv)] = {"pos": "%.1f" % off}
    write(res, "plist/lv_pos_by_table.plist", lvpos)


def animal_data(res):
    d = {}
    for k in range(6):
        d["eliment_%d" % k] = {"normal": "eliment_%d_n.png" % (k + 1), "select": "eliment_%d_n_light.png" % (k + 1),
                               "vertical": "boost_upright.png", "horizontal": "boost_horizontal.png", "bomb": "boost_cross.png",
                               "normal_number": "1", "select_number": "1", "vertical_number": "1", "horizontal_number": "1",
                               "bomb_number": "1", "delay": "0.1", "bomb_delay": "0.1"}
    d["eliment_6"] = {"normal": "king_1.png", "select": "king_1_light.png"}
    d["eliment_7"] = {"normal": "ad_gift_box_1.png", "select": "ad_gift_box_1.png"}
    write(res, "plist/animal_data.plist", d)


def single_lists(res):
    write(res, "plist/single_ui_pic.plist", {
        "top_panel": sprite("play_bg_1.png", 0.5, 0.09, 1, 1), "windmill": sprite("play_windmill.png", 0.139, 0.198, 1, 1),
        "pedestal": sprite("play_pedestal.png", 0.139, 0.25, 1, 0), "level_caption": sprite("play_text_1.png", 0.043, 0.022, 1, 2)})
    # The display's own buttons: the pause button (tag 1, the return box). The tool buttons are
    # control buttons of their own ("tool_1" to "tool_3", tags 2 to 4).
    write(res, "plist/single_ui_bt.plist", {"pause": button("com_stop.png", 0.08, 0.94, 1)})
    write(res, "plist/debug_config.plist", {"show_fps": "0", "unlock_all_levels": "0", "log_level": "1"})


# ---------------------------------------------------------------------------------------------
# Levels

def cell(r, c):
    return r * 9 + c


def spawn_cells(holes):
    """The top cell of every column, and the top of every stretch of cells that nothing can refill
    from above. The refill brings pieces straight down or slides them one column sideways around
    holes; portals carry nothing, so the cells under a row of holes need spawn cells of their own
    unless a neighbouring column lets pieces past."""
    out = []
    for c in range(9):
        for r in range(8, -1, -1):
            if cell(r, c) not in holes:
                out.append(cell(r, c))
                break
    fed = set()
    for r in range(8, -1, -1):
        for c in range(9):
            x = cell(r, c)
            if x in holes:
                continue
            above = [cell(r + 1, c + d) for d in (-1, 0, 1) if r < 8 and 0 <= c + d < 9]
            if x not in out and not any(a in fed for a in above):
                out.append(x)
            fed.add(x)
    return out


HOLE_SHAPES = {
    "corners": {cell(0, 0), cell(0, 8), cell(8, 0), cell(8, 8)},
    "diamond": {cell(r, c) for r in range(9) for c in range(9) if abs(r - 4) + abs(c - 4) > 6},
    "pillars": {cell(r, c) for r in (3, 4, 5) for c in (0, 8)},
    # the outer cells of the row under the waist are holes too: nothing could slide into them
    "hourglass": {cell(4, c) for c in (0, 1, 7, 8)} | {cell(3, 0), cell(3, 8)},
    "cross_cut": {cell(r, c) for r in (0, 8) for c in (0, 1, 7, 8)},
}


# Portal levels whose row of holes has open columns; the others close the row and spawn under it.
EDDY_OPEN_ROW = {33, 35, 37, 44, 50}


def level_plan(lv):
    """What level lv holds: (colours, steps, obstacle kind, strength, hole shape)."""
    if lv <= 5:
        return 4 if lv <= 3 else 5, 25, None, 0, ["", "", "corners", "", "pillars"][lv - 1]
    kinds = [(10, "lock"), (15, "ice"), (20, "snow"), (26, "cane"), (32, "m_cane"), (38, "eddy")]
    for last, kind in kinds:
        if lv <= last:
            first = [6, 11, 16, 21, 27, 33][[k for _, k in kinds].index(kind)]
            strength = lv - first + 1
            shape = ["", "corners", "pillars", "hourglass", "cross_cut", "diamond"][strength % 6]
            return 5, 26 + strength, kind, strength, shape if kind != "eddy" else ""
    mix = ["lock", "ice", "snow", "cane", "m_cane", "eddy"]
    kind = mix[(lv - 39) % 6] + "+" + mix[(lv - 37) % 6]
    return 6 if lv > 45 else 5, 32, kind, 3 + (lv - 39) // 4, ["", "corners", "pillars", "cross_cut"][lv % 4]


# Steps and goal counts tuned with the automatic player (play/AutoPlayer.h; the check is
# tests/play/packaged_levels_test.cpp): every level is won for most seeds, no level after the
# first five in a handful of moves, and the road gets harder along its length (later levels leave
# less room between the moves a win needs and the steps given). level -> (steps, goal counts in
# the order of the level's goals); an obstacle goal never asks for more than the board holds.
# BEGIN LEVEL_TUNING
LEVEL_TUNING = {
    6: (25, [44, 4]),
    7: (25, [47, 6]),
    8: (26, [40, 8]),
    9: (24, [43, 10]),
    10: (25, [41, 13]),
    11: (23, [48, 5]),
    12: (27, [43, 8]),
    13: (23, [46, 10]),
    14: (25, [47, 12]),
    15: (25, [46, 33]),
    16: (30, [60, 5]),
    17: (27, [54, 8]),
    18: (26, [55, 9]),
    19: (28, [57, 9]),
    20: (25, [50, 12]),
    21: (37, [49, 2]),
    22: (31, [45, 2]),
    23: (28, [53, 2]),
    24: (30, [45, 2]),
    25: (30, [53, 4]),
    26: (35, [51, 3]),
    27: (30, [65, 5]),
    28: (30, [58, 6]),
    29: (34, [65, 8]),
    30: (35, [66, 8]),
    31: (29, [58, 10]),
    32: (35, [70, 11]),
    33: (31, [56]),
    34: (33, [42]),
    35: (35, [59]),
    36: (34, [43]),
    37: (34, [61]),
    38: (33, [41]),
    39: (35, [54, 10, 10]),
    40: (36, [73, 10, 4]),
    41: (31, [70, 10, 8]),
    42: (48, [29, 2]),
    43: (33, [64, 9, 12]),
    44: (37, [46, 24]),
    45: (35, [74, 11, 11]),
    46: (48, [31, 8, 3]),
    47: (39, [35, 12, 9]),
    48: (48, [32, 1]),
    49: (39, [34, 9, 12]),
    50: (41, [36, 19]),
    51: (36, [33, 11, 9]),
}
# END LEVEL_TUNING


def build_level(lv):
    colours, steps, kind, strength, shape = level_plan(lv)
    tuned = LEVEL_TUNING.get(lv)
    if tuned:
        steps = tuned[0]
    rnd = random.Random(1000 + lv)
    holes = set(HOLE_SHAPES.get(shape, set()))
    layout = {"invalid": "", "lock": "", "create": "", "ice": "", "ice_sum": "0", "snow": "", "snow_sum": "0", "empty": "",
              "cane": "", "m_cane": "", "z_cane": "", "eddy": "", "g_map": "", "effect": "", "tool": "",
              "diff_line": "", "dw_sum": str(colours), "step": str(steps), "one_star": "0", "mode": "0"}
    goals = []
    kinds = kind.split("+") if kind else []
    used = set()
    free = [cell(r, c) for r in range(0, 7) for c in range(9) if cell(r, c) not in holes]
    if "eddy" in kinds:
        # A row of holes with portals across it. The portals are the picture of pieces passing
        # through; the refill itself goes through the open columns of the row (every third one,
        # so each cell under the row has an open column above it or beside it), or, when the row
        # is closed, from spawn cells under it (spawn_cells puts them there).
        band = 4
        open_row = lv in EDDY_OPEN_ROW
        for c in range(9):
            if not (open_row and c % 3 == 1):
                holes.add(cell(band, c))
        portals = [(cell(band + 1, c), cell(band - 1, c)) for c in range(9) if cell(band, c) in holes]
        layout["eddy"] = ",".join("{%d,%d}" % p for p in portals if p[0] not in holes and p[1] not in holes)
        free = [x for x in free if x not in holes]

    def pick(n, rows=range(0, 7)):
        cand = [x for x in free if x // 9 in rows and x not in used]
        rnd.shuffle(cand)
        got = sorted(cand[:n])
        used.update(got)
        return got

    for k in kinds:
        n = min(24, 4 + strength * 2)
        if k == "lock":
            cs = pick(n)
            layout["lock"] = ",".join(map(str, cs))
            goals.append((13, "play_lock.png", len(cs), 0.4))
        elif k == "ice":
            layers = 1 + min(2, (strength - 1) // 2)
            cs = pick(n)
            layout["ice"] = ",".join(map(str, cs))
            layout["ice_sum"] = str(layers)
            goals.append((14, "play_ice_3.png", len(cs) * layers, 0.4))
        elif k == "snow":
            cs = pick(min(n, 14), rows=range(0, 4))
            layout["snow"] = ",".join(map(str, cs))
            layout["snow_sum"] = "1"
            goals.append((15, "play_snow_3.png", len(cs), 0.4))
        elif k in ("cane", "m_cane"):
            pairs = []
            for a in pick(min(12, 3 + strength), rows=range(0, 6)):
                b = a + 1 if a % 9 < 8 and (a + 1) not in holes and (a + 1) not in used else a + 9
                if b in holes or b > 80:
                    continue
                used.add(b)
                pairs.append((a, b))
            if k == "cane":
                layout["cane"] = ",".join("{%d,%d}" % p for p in pairs)
                goals.append((11, "play_nor_cane.png", len(pairs), 0.7))
            else:
                mothers = pairs[:max(1, len(pairs) // 3)]
                sons = pairs[len(mothers):]
                layout["m_cane"] = ",".join("{%d,%d}" % p for p in mothers)
                layout["z_cane"] = ",".join("{%d,%d}" % p for p in sons)
                # Mother vines only break along a line clear that runs beside them, which no
                # plan can count on; the goal is the son vines they keep growing (two more per
                # mother after a move that cuts nothing).
                goals.append((16, "play_son_cane.png", len(sons) + 2 * len(mothers), 0.7))
        elif k == "eddy":
            pass
    colour = (lv * 7) % colours
    goals.insert(0, (colour + 1, "task_eliment_%d.png" % (colour + 1), 12 + lv // 2 + (8 if not kinds else 0), 0.4))
    goals = goals[:3]
    if tuned:
        # (tag, picture, count, scale): the tuned count, at most what the board holds
        goals = [(g[0], g[1], max(1, min(n, g[2]) if g[0] > 6 else n), g[3]) for g, n in zip(goals, tuned[1])]
    if lv % 10 == 0:
        layout["effect"] = "{%d,1},{%d,2}" % (cell(3, 2), cell(3, 6))
    if lv in (1, 2):
        # the first levels start with a ready-made line of three to show how matching works
        layout["g_map"] = "{%d,1},{%d,1},{%d,1}" % (cell(2, 3), cell(2, 5), cell(1, 4))
    if lv >= 12 and lv % 6 == 0:
        layout["tool"] = "{2,1}"
    layout["invalid"] = ",".join(map(str, sorted(holes)))
    layout["create"] = ",".join(map(str, spawn_cells(holes)))
    board = 81 - len(holes)
    layout["one_star"] = str(int(round(steps * (38 + colours * 2) * board / 81.0 / 50.0)) * 50)
    return layout, goals


def levels(res):
    stand, tasks = {}, {}
    for lv in range(1, LEVELS + 1):
        layout, goals = build_level(lv)
        stand["map%d" % lv] = layout
        n = len(goals)
        entry = {}
        for i, (tag, name, numb, scale) in enumerate(goals):
            x = [[0.78], [0.7, 0.86], [0.62, 0.76, 0.9]][n - 1][i]
            entry["task_%d" % (i + 1)] = {"task_id": str(i + 1), "task_tag": str(tag), "name": name,
                                          "bg_pos": pt(x, 0.085), "numb_pos": pt(x, 0.125), "pos": pt(x, 0.08),
                                          "numb": str(numb), "scale": _n(float(scale))}
        tasks["lv_%d" % lv] = entry
    write(res, "animal/stand_map.plist", stand)
    write(res, "plist/each_lv_task.plist", tasks)
    online = {}
    for lv in range(0, 21):
        layout, _ = build_level(1 + (lv % 10) * 3)
        for k in ("lock", "ice", "snow", "cane", "m_cane", "z_cane", "eddy"):
            # match boards keep to pieces and cells: the mirror collects pieces, not obstacles
            layout[k] = ""
        layout["ice_sum"] = layout["snow_sum"] = "0"
        holes = set(HOLE_SHAPES["corners"]) if lv % 2 else set()
        layout["invalid"] = ",".join(map(str, sorted(holes)))
        layout["create"] = ",".join(map(str, spawn_cells(holes)))
        layout["dw_sum"] = "4"
        layout["step"] = "40"
        layout["diff_line"] = "{1,3000},{2,8000}"
        layout["one_star"] = "2000"
        online["map%d-0" % lv] = layout
    write(res, "animal/online_map_new.plist", online)


def run(res):
    write(res, "plist/config.plist", texts.CONFIG)
    element_lists(res)
    layouts(res)
    road(res)
    animal_data(res)
    single_lists(res)
    levels(res)
    print("data: property lists written")
