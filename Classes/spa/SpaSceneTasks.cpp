// The completion checks of the face spa's ten tasks.
#include "spa/SpaScene.h"

void SpaScene::Clear_Tool_3(int start) {
    if (dropsAllWiped(start)) finishTask(1);
}

void SpaScene::Clear_Tool_6(int start) {
    if (dropsAllWiped(start)) finishTask(2);
}

void SpaScene::Clear_Tool_9(int start) {
    if (dropsAllWiped(start)) finishTask(3);
}

// Both pads must lie on the eyes at once; a pad taken off before the other is laid no longer
// counts.
void SpaScene::Clear_Tool_10() {
    if (!LeftPad.free && !RightPad.free) finishTask(4);
}

// Callers pass 0 and mark the hair first, so the tenth pluck gives exactly 10.
void SpaScene::Clear_Tool_11(int start) {
    int count = start;
    for (int k = 1; k <= 10; ++k)
        if (HairPlucked[k]) ++count;
    if (count == 10) finishTask(5);
}

void SpaScene::Clear_Tool_12() {
    for (int k = 1; k <= 5; ++k)
        if (PimpleState[k] != 1) return;
    finishTask(6);
}

// A mark reaches 2 only from 1, which popping sets, so this also requires all five pimples popped.
void SpaScene::Clear_Tool_13() {
    for (int k = 1; k <= 5; ++k)
        if (MarkState[k] != 2) return;
    finishTask(7);
}

void SpaScene::Clear_Tool_14() { finishTask(8); }
void SpaScene::Clear_Tool_15() { finishTask(9); }
void SpaScene::Clear_Tool_16() { finishTask(10); }
