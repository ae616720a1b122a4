package com.danvero.jni;

/** Lets host threads attach themselves to the virtual machine through the game's natives. */
public final class JniTestHelper {
    private JniTestHelper() {}

    /** Attaches the calling thread; true when it is attached afterwards. */
    public static native boolean javaVMAttachCurrentThread();

    /** Detaches the calling thread (the machine refuses while Java code runs on it). */
    public static native void javaVMDetachCurrentThread();
}
