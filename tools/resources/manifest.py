"""The manifest: every picture the game names, with its sheet, size and look.

FRAMES holds sprite-sheet frames: Frame(sheet, name, w, h, look, params, nine).
FILES holds stand-alone pictures: File(path under resources/, w, h, look, params).
A look is the name of a painter in looks.py or ui.py; params are passed to it as keywords.
nine is None or the nine-slice insets (left, top, right, bottom) the art was drawn for; the
engine takes insets from code (a third of each side by default), and the panels are drawn so
that a third of each side is safe.
"""
from collections import namedtuple

Frame = namedtuple("Frame", "sheet name w h look params nine")
File = namedtuple("File", "path w h look params")

FRAMES = []
FILES = []


def F(sheet, name, w, h, look, nine=False, **params):
    FRAMES.append(Frame(sheet, name, w, h, look, params, (w // 3, h // 3, w // 3, h // 3) if nine else None))


def FL(path, w, h, look, **params):
    FILES.append(File(path, w, h, look, params))


UI = lambda n: "UI/" + n  # noqa: E731

# --- the element sheets -------------------------------------------------------------------------
# eliment_0: the board itself (cells, covers, dividers, specials, lock); loaded by the hub too,
# so the goal pictures of obstacles live here.
E0 = "eliment_0"
F(E0, "eliment_transparent.png", 60, 60, "transparent")
F(E0, "grid.png", 60, 60, "grid_cell")
F(E0, "transfer.png", 56, 30, "portal")
for n in (1, 2, 3):
    F(E0, "play_ice_%d.png" % n, 148, 148, "ice", layers=n)
F(E0, "play_snow_3.png", 148, 148, "snow")
F(E0, "play_lock.png", 148, 148, "padlock")
for k in ("upright", "horizontal", "cross"):
    F(E0, "boost_%s.png" % k, 148, 148, "special_bg", kind=k)
F(E0, "boost_rainbow_frame.png", 148, 148, "special_bg", kind="rainbow")
F(E0, "arrow_upright.png", 34, 48, "arrow", direction="upright")
F(E0, "arrow_horizontal.png", 48, 34, "arrow", direction="horizontal")
# Dividers stand upright: unturned, one lies on the vertical edge between two cells of a row, and
# the board turns it 90 degrees for two cells of a column. Their growing and breaking frames play
# on the divider itself, so they stand upright too.
for k in ("nor", "mon", "son"):
    F(E0, "ef_%s_cane.png" % k, 40, 148, "vine", kind=k, vertical=True)
    F(E0, "play_%s_cane.png" % k, 80, 80, "ic_vine_icon", kind=k)
F(E0, "ef_rope.png", 30, 148, "vine", kind="rope", vertical=True)
F(E0, "ad_gift_box_1.png", 148, 148, "gift_box")
F(E0, "ad_box_bubble.png", 170, 170, "ic_bubble")

# eliment_1 .. eliment_6: one sheet per colour (normal, highlighted and the landing bounce).
for k in range(6):
    sh = "eliment_%d" % (k + 1)
    F(sh, "eliment_%d_n.png" % (k + 1), 148, 148, "piece", k=k)
    F(sh, "eliment_%d_n_light.png" % (k + 1), 148, 148, "piece_light", k=k)
    for i in range(1, 14):
        F(sh, "xiao1-xiao1-%d_%d.png" % (k + 1, i), 148, 148, "piece_drop", k=k, i=i)
F("king", "king_1.png", 148, 148, "king")
F("king", "king_1_light.png", 148, 148, "king", light=True)

# --- UI sheets ------------------------------------------------------------------------------------
S = UI("ui_0_common")
for col, name, w, h in (("green", "com_green_middle_bt", 180, 70), ("pink", "com_pink_bt", 180, 70),
                        ("green", "com_green_big_bt", 196, 72), ("blue", "com_blue_bt_2", 190, 76),
                        ("blue", "com_blue_bt_3", 168, 64), ("orange", "com_orange_bt", 192, 76),
                        ("purple", "com_purple_bt", 190, 76), ("yellow", "com_yellow_bt_1", 192, 76),
                        ("yellow", "com_yellow_bt_2", 130, 52), ("lblue", "com_light_blue_bt_3", 130, 52),
                        ("lblue", "com_light_blue_bt_1", 124, 58)):
    F(S, name + ".png", w, h, "button", nine=True, col=col)
for col in ("blue", "green", "purple"):
    F(S, "com_close_%s.png" % col, 64, 64, "ic_cross", col=col)
F(S, "com_hook_normal.png", 48, 48, "ic_box", checked=False)
F(S, "com_hook_down.png", 48, 48, "ic_box", checked=True)
F(S, "com_hook.png", 40, 40, "ic_check")
F(S, "com_green_hook.png", 40, 40, "ic_check")
F(S, "com_loading_circle.png", 64, 64, "spinner")
F(S, "com_loading_bg.png", 60, 60, "panel", nine=True, style="dark", radius=16, border=3, alpha=0.85, deco=False)
F(S, "com_min_bg_1.png", 110, 110, "panel", style="blue", radius=20, border=5)
F(S, "com_min_bg_2.png", 46, 46, "well", nine=True)  # a round button under a 44 x 44 sign
F(S, "com_min_bg_3.png", 60, 46, "well", nine=True)
F(S, "com_gold.png", 48, 48, "ic_coin")
F(S, "com_gem.png", 48, 48, "ic_gem")
F(S, "com_love.png", 48, 48, "ic_heart")
F(S, "com_star_light.png", 56, 56, "ic_star")
F(S, "com_star_gray.png", 56, 56, "ic_star", col="gray")
F(S, "com_rearrange.png", 80, 80, "ic_shuffle")
F(S, "com_hammer.png", 80, 80, "ic_hammer")
F(S, "com_magic_stick.png", 80, 80, "ic_wand")
for n in (1, 2, 3):
    F(S, "com_many_gold_%d.png" % n, 90, 90, "ic_coin", stack=n)
    F(S, "com_many_gem_%d.png" % n, 90, 90, "ic_gem", count=n)
F(S, "com_seize_coupon.png", 90, 90, "ic_ticket", col="purple", text="COUPON")
F(S, "com_ticket.png", 90, 90, "ic_ticket", col="orange", text="TICKET")
F(S, "com_fee_1.png", 90, 90, "ic_ticket", col="green", text="PRIZE")
F(S, "com_bottle_1.png", 90, 90, "ic_bottle")
F(S, "com_bottle_2.png", 90, 90, "ic_bottle", col="red", big=True)
F(S, "com_minus.png", 44, 44, "ic_plusminus", plus=False, col="orange")
F(S, "com_plus.png", 44, 44, "ic_plusminus", plus=True)
F(S, "com_buy_text.png", 70, 34, "caption_frame", text="Buy", col="green")
F(S, "com_stop.png", 60, 60, "ic_pause")
for k in range(1, 7):
    F(S, "portrait_%d.png" % k, 80, 80, "ic_portrait", k=(k - 1) % 6)
    F(S, "task_eliment_%d.png" % k, 148, 148, "piece", k=k - 1)  # drawn as the pieces are
F(S, "blue_frame.png", 60, 40, "panel", nine=True, style="dark", radius=12, border=3, alpha=0.8, deco=False)
F(S, "trumpet.png", 40, 40, "ic_trumpet")
# A frame around the screenshot the share panel shows (540 x 960 at 0.672), with the button row below.
F(S, "share_bg.png", 520, 920, "photo_frame", hole=(78, 136, 364, 646), style="dark")

S = UI("ui_1_main_interface")
F(S, "main_rank_bt.png", 80, 80, "ic_button_icon", col="yellow", icon="trophy")
F(S, "main_bg_4.png", 540, 96, "strip", col="navy", alpha=0.75)
F(S, "main_portrait_bg_1.png", 100, 100, "ic_ring", col="gold")
F(S, "main_lucid_bt.png", 88, 88, "ic_portrait", k=5)
F(S, "main_portrait_1.png", 80, 80, "ic_portrait", k=5)
F(S, "main_bg_3.png", 170, 44, "well")
F(S, "main_gold.png", 44, 44, "ic_coin")
F(S, "main_plus.png", 36, 36, "ic_plusminus", plus=True)
F(S, "main_diamand.png", 44, 44, "ic_gem")
F(S, "main_match_bt.png", 236, 236, "big_button", col="orange", text="Matches", icon="trophy")
F(S, "main_level_bt.png", 236, 236, "big_button", col="green", text="Levels", icon="star")
F(S, "main_bg_5.png", 540, 110, "strip", col="caramel")
F(S, "main_bg_6.png", 96, 96, "ic_ring", col="cream")
for n, text, ic in (("bag", "Bag", "bag"), ("email", "Mail", "mail"), ("exchange", "Shop", "cart"), ("settings", "Settings", "gear")):
    F(S, "main_%s.png" % n, 66, 66, "ic_named", icon=ic)
    F(S, "main_%s_text.png" % n, 96, 30, "caption_frame", text=text, col="brown")
F(S, "main_seize_bt.png", 116, 116, "big_button", col="purple", text="Treasure", icon="chest")
F(S, "main_flag.png", 44, 56, "ic_flag")
F(S, "main_fee_text.png", 90, 32, "caption_frame", text="Prizes!", col="red")
F(S, "main_shine.png", 220, 220, "light_rays")
F(S, "main_email_tip.png", 30, 30, "ic_badge", text="!")
F(S, "main_bg_1.png", 479, 614, "panel", nine=True, style="cream")

S = UI("ui_2_treasure_rank")
F(S, "t_r_bt_bg.png", 440, 70, "strip", col="caramel")
F(S, "t_r_bg_1.png", 430, 70, "strip", col="yellow")
F(S, "t_r_gold_bt.png", 190, 56, "button", col="yellow", text="Gold")
F(S, "t_r_experi_bt.png", 190, 56, "button", col="lblue", text="Experience")
F(S, "t_r_cut_off.png", 400, 6, "divider")
F(S, "t_r_champion.png", 50, 60, "ic_medal", col="gold", number=1)
F(S, "t_r_second.png", 50, 60, "ic_medal", col="silver", number=2)
F(S, "t_r_third.png", 50, 60, "ic_medal", col="bronze", number=3)

S = UI("ui_3_match")
F(S, "match_bg_1.png", 479, 614, "panel", nine=True, style="blue")
F(S, "match_bg_2.png", 420, 110, "strip", col="cream")
F(S, "match_bg_3.png", 420, 80, "banner", text="")
F(S, "match_title.png", 300, 50, "caption_frame", text="Match Rooms", col="orange")
F(S, "match_icon_1.png", 44, 44, "ic_corner_star")

S = UI("ui_4_slider_road")
F(S, "slider_bg_1.png", 485, 620, "panel", nine=True, style="wood", hollow=True)  # the frame round the road
F(S, "slider_bg_2.png", 200, 48, "well")
F(S, "slider_love.png", 44, 44, "ic_heart")
F(S, "slider_plus.png", 36, 36, "ic_plusminus", plus=True)
F(S, "slider_bt_blue.png", 72, 72, "level_button", col="blue")
F(S, "slider_bt_gray.png", 72, 72, "level_button", col="gray")
F(S, "slider_start_light.png", 30, 30, "ic_star")
F(S, "slider_star_gray.png", 30, 30, "ic_star", col="gray")
F(S, "slider_aperture_3.png", 130, 130, "glow_ring")
F(S, "update_score_ligth_1.png", 220, 220, "light_rays", col="gold")
F(S, "slider_box_bt.png", 90, 90, "ic_chest")
F(S, "slider_cloud.png", 300, 170, "ic_cloud")
F(S, "slider_lock.png", 90, 90, "padlock")
F(S, "slider_text.png", 240, 44, "caption_frame", text="Coming Soon", col="blue")
F(S, "portrait_bg_1.png", 100, 100, "ic_ring", col="gold")
F(S, "main_portrait_2.png", 80, 80, "ic_portrait", k=5)

S = UI("ui_5_turntable")
F(S, "turn_bg_1.png", 200, 200, "wheel_quarter")
F(S, "turn_bg_frame.png", 240, 240, "wheel_frame_quarter")
F(S, "turn_yellow.png", 28, 28, "wheel_bulb", col="yellow")
F(S, "turn_red.png", 28, 28, "wheel_bulb", col="red")
F(S, "turn_bg_2.png", 150, 150, "wheel_hub")
F(S, "turn_point.png", 70, 110, "wheel_pointer")
F(S, "turn_begin_bt.png", 120, 120, "big_button", col="red", text="SPIN", icon=None)
F(S, "turn_vip_bg.png", 480, 180, "panel", style="purple", radius=24, border=6)
F(S, "turn_text_1.png", 300, 44, "caption_frame", text="Spin to win!", col="purple")
F(S, "turn_orange_bt.png", 110, 48, "button", nine=True, col="orange")
F(S, "turn_purple_bt.png", 110, 48, "button", nine=True, col="purple")
F(S, "turn_hook_green.png", 40, 40, "ic_check")
F(S, "turn_light_1.png", 140, 140, "light_rays", col="gold")
F(S, "turn_light_2.png", 24, 24, "soft_dot", col=(255, 250, 200))

S = UI("ui_6_signup")
F(S, "sign_bg_1.png", 457, 631, "panel", nine=True, style="cream")
F(S, "sign_bg_2.png", 403, 266, "panel", nine=True, style="blue", radius=22, border=5)
F(S, "sign_bg_3.png", 415, 530, "panel", nine=True, style="blue", radius=22, border=5)
F(S, "sign_bg_4.png", 420, 90, "banner", text="", col="orange")
F(S, "sign_bt_bg_1.png", 164, 78, "button", col="lblue")
F(S, "sign_bt_bg_2.png", 256, 78, "button", col="purple")
for n, text in ((1, "Sign Up"), (2, "Today"), (3, "Today's Matches"), (5, "Zone Details"), (6, "Zone Details")):
    F(S, "sign_text_%d.png" % n, 260 if n in (3, 5) else 150, 44, "caption_frame", text=text, col="orange" if n in (3, 5) else "navy")
F(S, "sign_text_4.png", 64, 36, "button", col="green", text="View")  # beside the status column of a 46-point row

S = UI("ui_7_power")
F(S, "power_bg_1.png", 455, 630, "panel", nine=True, style="pink")
F(S, "power_bg_2.png", 409, 317, "panel", nine=True, style="cream", radius=22, border=5)
F(S, "power_bg_3.png", 380, 64, "strip", col="cream")
F(S, "power_min_bg_1.png", 150, 48, "well")  # the plate of the stamina over 30
F(S, "power_text_1.png", 140, 50, "caption_frame", text="Stamina", col="pink")
F(S, "power_text_2.png", 150, 44, "caption_frame", text="Fill Up", col="orange")
F(S, "power_text_3.png", 150, 44, "caption_frame", text="Full", col="gray")

S = UI("ui_8_entry")
F(S, "entry_bg_1.png", 420, 90, "banner", text="", col="green")
F(S, "entry_bg_2.png", 400, 170, "panel", style="blue", radius=22, border=5)
F(S, "entry_text_1.png", 240, 40, "caption_frame", text="Level Goals", col="blue")
F(S, "entry_text_2.png", 90, 40, "caption_frame", text="Play", col="green")
F(S, "entry_star.png", 50, 50, "ic_star")
F(S, "entry_green_love.png", 40, 40, "ic_heart", col="green")
F(S, "entry_power_1.png", 44, 44, "ic_heart")
F(S, "entry_power_2.png", 44, 44, "ic_heart", col="gray")
for n in (1, 2, 3):
    F(S, "entry_lock_%d.png" % n, 60, 60, "padlock")
    F(S, "price_icon_%d.png" % n, 36, 36, "ic_coin")  # the tools are paid in gold
F(S, "entry_power_red.png", 40, 40, "ic_heart")
F(S, "entry_price_bt.png", 118, 36, "button", nine=True, col="yellow")  # the price under each tool

S = UI("ui_9_settings")
F(S, "set_bg_1.png", 480, 590, "panel", nine=True, style="blue")
F(S, "set_bg_2.png", 330, 66, "panel", nine=True, style="cream", radius=22, border=5)
F(S, "set_bg_3.png", 380, 80, "strip", col="cream")
F(S, "set_music.png", 64, 64, "ic_named", icon="music")
F(S, "set_effect.png", 64, 64, "ic_named", icon="effect")
F(S, "set_vibrate.png", 64, 64, "ic_named", icon="vibrate")
F(S, "set_logout.png", 150, 44, "caption_frame", text="Log Out", col="orange")
F(S, "set_exit.png", 150, 44, "caption_frame", text="Quit Game", col="purple")
for k in ("wechat", "wechat_friend", "qq", "sina", "tent_blog"):
    F(S, k + ".png", 56, 56, "ic_share", kind=k)

S = UI("ui_10_rank")
F(S, "rank_bg_1.png", 408, 443, "panel", nine=True, style="cream", radius=20, border=4)
F(S, "rank_min_bg_1.png", 120, 40, "strip", col="orange")
F(S, "rank_item_1.png", 400, 64, "strip", col="yellow")
F(S, "rank_item_2.png", 400, 64, "strip", col="cream")
for n, text in ((1, "Ranking"), (2, "Rank"), (3, "Player"), (4, "Score"), (5, "My Rank"), (6, "Share"), (7, "Share")):
    F(S, "rank_text_%d.png" % n, 220 if n == 1 else 110, 48 if n == 1 else 34, "caption_frame", text=text, col="orange" if n == 1 else "brown")

S = UI("ui_11_play")
F(S, "play_windmill.png", 100, 130, "ic_windmill")
F(S, "play_light.png", 200, 200, "light_rays", col="yellow")
F(S, "play_pedestal.png", 140, 50, "pedestal")
F(S, "play_mirror_center.png", 120, 120, "mirror_center")
for n in (1, 3):
    F(S, "play_mirror_frame_%d.png" % n, 150, 150, "ic_ring", col="gold" if n == 1 else "purple")
F(S, "play_flower_1.png", 60, 60, "ic_flower")
F(S, "play_wing.png", 70, 50, "ic_wing")
F(S, "play_power_gauge_1.png", 300, 30, "gauge", full=False)
F(S, "play_power_gauge_2.png", 300, 30, "gauge", full=True)
F(S, "play_bg_1.png", 520, 150, "panel", style="dark", radius=24, border=5, alpha=0.92)
F(S, "play_bg_2.png", 160, 50, "strip", col="purple")
F(S, "play_bg_3.png", 508, 200, "panel", style="cream", radius=24, border=6)
F(S, "play_text_1.png", 80, 30, "caption_frame", text="Level", col="navy")
F(S, "play_text_2.png", 90, 30, "caption_frame", text="Moves", col="navy")
F(S, "play_text_3.png", 200, 44, "caption_frame", text="Goals", col="orange")
F(S, "play_text_4.png", 80, 30, "caption_frame", text="Rank", col="navy")
F(S, "play_free.png", 56, 30, "ic_badge_text", text="FREE", col="green")
F(S, "single_numb_new.png", 34, 34, "ic_badge", text="", col="red")
F(S, "single_buy_new.png", 34, 34, "ic_plusminus", plus=True)
F(S, "click_tool_aperture.png", 110, 110, "glow_ring")
F(S, "play_water.png", 150, 150, "ic_bubble")
F(S, "bt_bonus.png", 300, 60, "caption_frame", text="Bonus", col="orange")
F(S, "bt_time.png", 300, 60, "caption_frame", text="Time", col="orange")
F(S, "bonus_time.png", 400, 90, "caption_frame", text="Bonus Time!", col="orange")
F(S, "bonus_time_copy.png", 400, 90, "caption_frame", text="Bonus Time!", col="yellow")
F(S, "tip_hand.png", 70, 80, "ic_hand")
F(S, "tip_icon_1.png", 60, 60, "ic_badge", text="?", col="blue")

S = UI("ui_12_finish_task")
F(S, "finish_task_bg_1.png", 462, 638, "panel", nine=True, style="cream")
F(S, "finish_task_bg_2.png", 464, 530, "panel", nine=True, style="pink")
F(S, "finish_task_bg_3.png", 420, 90, "banner", text="", col="blue")  # behind the title
F(S, "finish_task_bg_4.png", 400, 120, "strip", col="caramel")  # the rewards, in white
F(S, "finish_task_bg_5.png", 420, 90, "banner", text="", col="orange")
F(S, "finish_task_bg_6.png", 200, 56, "well")
for n, text, col in ((1, "Level Complete!", "orange"), (2, "Level Failed", "purple"), (3, "Next", "orange"),
                     (5, "Retry", "purple"), (6, "Score", "brown")):
    F(S, "finish_task_text_%d.png" % n, 320 if n < 3 else 150, 54 if n < 3 else 44, "caption_frame", text=text, col=col)

S = UI("ui_13_tip")
F(S, "tip_bg_1.png", 462, 314, "panel", nine=True, style="cream")
F(S, "tip_bg_2.png", 462, 314, "panel", nine=True, style="blue")
F(S, "tip_pmr.png", 130, 130, "mascot", k=5)
for n, text, col in ((2, "Leave Match", "blue"), (3, "Quit Level", "blue"), (4, "Keep Playing", "green"),
                     (5, "Play Again", "green"), (6, "Only 5 moves left!", "orange"), (7, "Need more moves?", "brown")):
    F(S, "tip_text_%d.png" % n, 330 if n >= 6 else 170, 48 if n >= 6 else 44, "caption_frame", text=text, col=col)
# The exchange panel: the tool's slot (1), the tool (2, which shows the tool being sold), the
# field of the price (3, drawn narrower) and its gem (4).
F(S, "exchange_mw_icon_1.png", 96, 96, "well")
F(S, "exchange_mw_icon_2.png", 80, 80, "ic_hammer")
F(S, "exchange_mw_icon_3.png", 140, 50, "well")
F(S, "exchange_mw_icon_4.png", 40, 40, "ic_gem")
F(S, "add_5_step.png", 100, 60, "caption_frame", text="+5", col="green")

S = UI("ui_14_match_end")
for n, text, col in ((1, "Match Over", "orange"), (2, "Your Score", "brown"), (3, "Rematch", "green"), (4, "Home", "pink")):
    F(S, "match_end_text_%d.png" % n, 300 if n < 3 else 150, 54 if n < 3 else 44, "caption_frame", text=text, col=col)
for n, col in ((1, "gold"), (2, "silver"), (3, "bronze")):
    F(S, "rank_up_icon_%d.png" % n, 70, 84, "ic_medal", col=col, number=n)
F(S, "current_rank_up.png", 200, 40, "caption_frame", text="Rank up!", col="green")
F(S, "current_rank_down.png", 200, 40, "caption_frame", text="Rank down", col="red")
F(S, "rank_up_arrow_up.png", 36, 44, "ic_arrow", direction="up", col="green")
F(S, "rank_up_arrow_down.png", 36, 44, "ic_arrow", direction="down", col="red")

S = UI("ui_15_congr")
for n, text, col in (("good", "Good!", "green"), ("great", "Great!", "blue"), ("amazing", "Amazing!", "orange"), ("unbelievable", "Unbelievable!", "purple")):
    F(S, "congr_%s.png" % n, 420, 100, "caption_frame", text=text, col=col)

S = UI("ui_16_effect")
for i in range(1, 19):
    F(S, "ef_bomb_%d.png" % i, 200, 200, "fx_bomb", i=i)
S = UI("ui_17_seize")
F(S, "seize_bg_1.png", 453, 632, "panel", nine=True, style="purple")
F(S, "seize_bg_2.png", 430, 488, "panel", nine=True, style="cream", radius=22, border=5)
F(S, "seize_bg_3.png", 409, 242, "panel", nine=True, style="blue", radius=20, border=4)
F(S, "seize_bg_4.png", 136, 58, "strip", col="purple")
F(S, "seize_bg_5.png", 60, 46, "well", nine=True)
F(S, "seize_bg_7.png", 420, 136, "panel", style="cream", radius=18, border=4)
F(S, "seize_bg_8.png", 410, 100, "panel", style="blue", radius=14, border=3)
F(S, "seize_bg_9.png", 420, 186, "panel", style="cream", radius=16, border=4)
F(S, "seize_bg_11.png", 416, 144, "panel", style="cream", radius=16, border=4)
F(S, "seize_bg_13.png", 420, 90, "banner", text="", col="purple")
F(S, "seize_bg_14.png", 400, 70, "strip", col="yellow")
F(S, "seize_min_bg_1.png", 60, 40, "strip", nine=True, col="cream")
F(S, "seize_min_bg_2.png", 300, 44, "strip", col="pink")
F(S, "seize_min_bg_3.png", 180, 180, "panel", style="purple", radius=18, border=5)
F(S, "seize_min_bg_4.png", 400, 50, "strip", col="lblue")
F(S, "seize_bt_1.png", 148, 42, "button", col="lblue")
F(S, "seize_bt_2.png", 98, 38, "button", col="blue")
F(S, "seize_bt_3.png", 98, 38, "button", col="orange")
F(S, "seize_bt_4.png", 60, 60, "ic_cross", col="purple")
F(S, "seize_icon_1.png", 40, 40, "ic_arrow", direction="down", col="yellow")
F(S, "seize_icon_3.png", 56, 56, "ic_back")
F(S, "seize_item_1.png", 240, 14, "strip", col="yellow")
F(S, "seize_item_2.png", 244, 18, "well")
F(S, "seize_plus_minus_bg.png", 46, 50, "well")
F(S, "seize_minus.png", 44, 44, "ic_plusminus", plus=False, col="orange")
F(S, "seize_plus.png", 44, 44, "ic_plusminus", plus=True)
F(S, "seize_cutoff.png", 400, 6, "divider")
F(S, "seize_begin_page.png", 48, 40, "ic_arrow", direction="left", double=True)
F(S, "seize_arrow.png", 40, 40, "ic_arrow", direction="left")
F(S, "seize_end_page.png", 48, 40, "ic_arrow", direction="right", double=True)
F(S, "lottery_underway.png", 110, 110, "stamp", text="Drawing", col="red")
F(S, "lottery_win.png", 110, 110, "stamp", text="Winner!", col="green")
F(S, "seize_readme.png", 400, 420, "readme")
for n, text in ((1, "COUPON"), (2, "Numbers"), (3, "Treasure Hunt"), (4, "Records"), (5, "Records"), (6, "Shop"), (7, "Shop"),
                (8, "Details"), (9, "Buy More"), (10, "Formula"), (11, "Running"), (12, "Running"), (13, "Buy Now"),
                (14, "Help"), (15, "Help"), (16, "Past Draws"), (17, "Ended"), (18, "Ended")):
    big = n in (1, 3)
    F(S, "seize_text_%d.png" % n, 300 if big else 120, 54 if big else 32, "caption_frame", text=text,
      col="purple" if n in (1, 3) else ("navy" if n % 2 else "brown"))

S = UI("ui_18_ko")
F(S, "ko_bg_1.png", 491, 755, "panel", nine=True, style="wood")
F(S, "ko_close.png", 64, 64, "ic_cross", col="red")
S = UI("ui_19_water")
for i in range(1, 51):
    F(S, "ef_water_%d.png" % i, 120, 40, "fx_water", i=i)
S = UI("ui_20_effect")
for i in range(1, 24):
    F(S, "ef_absorb_%d.png" % i, 160, 160, "fx_absorb", i=i)
S = UI("ui_22_effect")
for i in range(1, 25):
    F(S, "ef_mirror_ripple_%d.png" % i, 160, 160, "fx_ripple", i=i)
for i in range(1, 21):
    F(S, "ef_cyclone_%d.png" % i, 180, 180, "fx_cyclone", i=i)
S = UI("ui_23_other")
F(S, "line.png", 300, 40, "beam")
F(S, "circle.png", 120, 120, "glow_ring")
for i in range(1, 15):
    F(S, "lv_ef_%d.png" % i, 120, 120, "fx_sparkle", i=i, n=14, col="yellow", seed=7)
for i in range(1, 8):
    F(S, "mw_ef_%d.png" % i, 120, 120, "fx_sparkle", i=i, n=7, col="purple", seed=9, count=8)
for i in range(1, 7):
    F(S, "bt_star_%d.png" % i, 100, 100, "fx_star_flash", i=i)
S = UI("ui_24_effect")
for k in range(6):
    for i in range(1, 17):
        F(S, "ef_eliment_%d_remove_%d.png" % (k, i), 110, 110, "piece_remove", k=k, i=i)
S = UI("ui_25_effect")
for i in range(1, 18):
    F(S, "ef_lock_d_%d.png" % i, 148, 148, "lock_break", i=i)
# A breaking cover is shown at scale 0.9, not at the board's 0.405405: 66 pixels fill one 60-point
# cell, so the pieces fly apart inside the cell they covered.
for i in range(1, 10):
    F(S, "ef_ice_broken_%d.png" % i, 66, 66, "shatter", i=i, n=9, kind="ice")
for i in range(1, 7):
    F(S, "ef_snow_broken_%d.png" % i, 66, 66, "shatter", i=i, n=6, kind="snow")
S = UI("ui_26_effect")
for i in range(1, 21):
    F(S, "ef_son_cane_c_%d.png" % i, 40, 148, "vine", kind="son", grow=i / 20.0, vertical=True)
for i in range(1, 13):
    F(S, "ef_mon_cane_d_%d.png" % i, 40, 148, "vine", kind="mon", broken=i / 12.0, vertical=True)
    F(S, "ef_son_cane_d_%d.png" % i, 40, 148, "vine", kind="son", broken=i / 12.0, vertical=True)
for i in range(1, 6):
    F(S, "ef_cane_d_v_%d.png" % i, 40, 148, "vine", kind="nor", broken=i / 5.0, vertical=True)

# --- stand-alone pictures -------------------------------------------------------------------------
A = "animal/"
FL(A + "login_bg.jpg", 540, 960, "sky_bg", seed=1)
FL(A + "main_bg.jpg", 540, 960, "sky_bg", seed=2)
FL(A + "main_interface_bg.jpg", 540, 960, "road_bg", idx=1)
for n in range(1, 7):  # the road's six cells, 460 x 597 each
    FL(A + "drag_bg_%d.jpg" % n, 460, 597, "road_bg", idx=n, cell=n - 1)
FL(A + "play_bj.jpg", 540, 960, "play_bg", seed=3)
FL(A + "play_bj_1.jpg", 540, 960, "play_bg", seed=4)
FL(A + "seize_treasure_bg.jpg", 540, 960, "sky_bg", seed=5, top=(90, 60, 160), bottom=(200, 150, 230),
   hills=((150, 110, 210), (110, 80, 180)), stars=True)
FL(A + "loading_res_bg.png", 540, 960, "sky_bg", seed=6)
FL(A + "loading_res_scroll.png", 420, 40, "gauge", full=True)
FL(A + "streakTail2.png", 32, 32, "soft_dot")
FL(A + "streakContent1.png", 32, 32, "soft_dot", col=(255, 240, 170))
FL("pic/switch-mask.png", 120, 46, "switch_part", part="mask")
FL("pic/switch-on.png", 120, 46, "switch_part", part="on")
FL("pic/switch-off.png", 120, 46, "switch_part", part="off")
FL("pic/switch-thumb.png", 46, 46, "switch_part", part="thumb")

# --- the animations: mascot parts, effect flip-books, particle pictures (anim_manifest.py) ---------
import anim_manifest  # noqa: E402
anim_manifest.declare(F, FL)

SHEETS = sorted({f.sheet for f in FRAMES}, key=lambda s: (not s.startswith("eliment"), s != "king", s))
