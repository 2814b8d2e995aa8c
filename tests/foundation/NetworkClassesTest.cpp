/*
 * Checks the fixed results of the network classes when no connection is made. It covers a Socket's
 * starting fields and the constant values its calls return, and that a SessionElement keeps its
 * own copy of a name. It also covers how StringInput's receive calls treat the text being scanned
 * and a buffer held back from an earlier receive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "foundation/Binary.h"
#include "foundation/SessionElement.h"
#include "foundation/Socket.h"
#include "foundation/String.h"
#include "foundation/StringInput.h"

namespace {

TEST(NetworkClasses, SocketGivesItsFixedResults) {
    Socket socket;
    EXPECT_EQ(socket.socketHandle, -1);
    EXPECT_EQ(socket.secondHandle, -1);
    EXPECT_EQ(socket.bufferSize, 1024);
    EXPECT_EQ(socket.setUpDone, 0);
    ASSERT_NE(socket.label, nullptr);
    EXPECT_EQ(socket.label->length, 0);

    // Calling setupWSA twice must leave setUpDone at 1, not 2.
    socket.setupWSA();
    socket.setupWSA();
    EXPECT_EQ(socket.setUpDone, 1);
    EXPECT_EQ(socket.setUpListener(80), 0);
    EXPECT_EQ(socket.acceptConnections(), 0);
    EXPECT_EQ(socket.setUpAConnection("localhost", 80), 0);
    EXPECT_EQ(socket.makeConnection(), 0);
    EXPECT_EQ(socket.recieveData(3), 0);
    EXPECT_EQ(socket.closeConnection(), 1);
    EXPECT_EQ(socket.closeConnection(3), 1);
    EXPECT_EQ(socket.getInternBuffer(), nullptr);

    // A buffer left in the socket is freed with it (checked by the leak sanitizer).
    Socket* withBuffer = new Socket();
    withBuffer->internBuffer = static_cast<char*>(malloc(16));
    delete withBuffer;
}

TEST(NetworkClasses, SessionElementOwnsACopyOfItsName) {
    String name("session");
    SessionElement element(name, 1234567890L);
    // Reassigning the source after construction shows that the element stores its own copy and
    // does not point at name's data.
    name = "changed";
    EXPECT_STREQ(element.name->data, "session");
    EXPECT_EQ(element.value, 1234567890L);
}

TEST(NetworkClasses, SocketReceiveLeavesTheTokenizerEmpty) {
    StringInput input;
    input.setInternBuffer("a b ");
    // With nothing held back, the receive returns 0 and drops the whole text, so the scan status
    // falls to 0 and scanWord yields nullptr.
    EXPECT_EQ(input.socketRecieve(3, 100), 0);
    EXPECT_EQ(input.getInternBuffer(), nullptr);
    EXPECT_EQ(input.getInternBufferSize(), 0);
    EXPECT_EQ(input.getScanWordStatus(), 0);
    EXPECT_EQ(input.scanWord(), nullptr);

    // A text held back from an earlier receive becomes the text.
    input.heldBuffer = new Binary();
    input.heldBuffer->setBinary("held ", 5);
    // The held Binary is consumed: the call returns 1, clears heldBuffer, and scanning restarts at
    // the first byte of its bytes.
    EXPECT_EQ(input.socketRecieve(3, 100), 1);
    EXPECT_EQ(input.heldBuffer, nullptr);
    EXPECT_STREQ(input.scanWord(), "held");
    EXPECT_EQ(input.getScanWordStatus(), 1);
}

TEST(NetworkClasses, HttpReceivesLeaveTheTextAsItWas) {
    StringInput input;
    input.setInternBuffer("a b ");
    EXPECT_STREQ(input.scanWord(), "a");
    // Scanning one word first shows that both HTTP calls keep the scan position as well as the
    // text, because the next word read is b.
    EXPECT_EQ(input.socketClientGetHttp(3), 0);
    EXPECT_EQ(input.socketServerGetHttp(3), 0);
    EXPECT_STREQ(input.getInternBuffer(), "a b ");
    EXPECT_STREQ(input.scanWord(), "b");
    EXPECT_EQ(input.heldBuffer, nullptr);
}

}  // namespace
