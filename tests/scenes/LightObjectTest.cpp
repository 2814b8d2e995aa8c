#include <gtest/gtest.h>

#include "foundation/ObjectLinkedList.h"
#include "items/EngineObject3d.h"
#include "scenes/LightObject.h"

// A light list only points at the scene's light items: emptying or deleting
// it leaves every item alive (the sanitizer build would report a freed or
// doubly freed item).
TEST(LightObjectTest, LightListDoesNotOwnItsItems) {
    EngineObject3d light(2, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
    {
        ObjectLinkedList<LightObject> lights;
        lights.addLast(new LightObject(&light));
        lights.addLast(new LightObject(&light));
        ASSERT_EQ(lights.getObject(1)->item, &light);
        lights.removeAllObjects();
        lights.addLast(new LightObject(&light));
    }
    light.setLightType(1);
    EXPECT_EQ(light.lightType, 1);
}
