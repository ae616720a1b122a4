package org.trevanix.cpp;

/** One lucky-wheel prize; the game numbers the sectors itself in order of arrival. */
public final class QZLuckyInfoItem {
    public int type;   // 0 gems, 1 gold, 11 treasure coupons, 998 tickets
    public int num;
    public String name = "";

    public QZLuckyInfoItem() {}

    public QZLuckyInfoItem(int type, int num, String name) {
        this.type = type;
        this.num = num;
        this.name = name;
    }
}
