/*
 * Gives the sections not shown an Ignored size policy, which drops their size hints from the
 * stack's, before making the given section current.
 */
#include "Views/Memory/MemorySectionStack.h"

MemorySectionStack::MemorySectionStack(QWidget* parent) : QStackedWidget(parent) {}

void MemorySectionStack::showOnly(QWidget* section)
{
    for (int i = 0; i < count(); ++i) {
        QWidget* each = widget(i);
        const auto policy = each == section ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        if (each->sizePolicy().verticalPolicy() != policy)
            each->setSizePolicy(policy, policy);
    }
    setCurrentWidget(section);
}
