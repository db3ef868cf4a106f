// Finding the widgets of a dialog or page the way a user does: by the text they show.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// The first child of type `Widget` under `parent` whose text is `text` (with its '&'),
// reporting a test failure when there is none.
template <typename Widget> Widget* FindByText(QWidget* parent, const QString& text)
{
    for (Widget* widget : parent->findChildren<Widget*>())
        if (widget->text() == text)
            return widget;
    ADD_FAILURE() << "no widget shows " << text.toStdString();
    return nullptr;
}

// The field a label with `text` names.
template <typename Field> Field* FieldOfLabel(QWidget* parent, const QString& text)
{
    QLabel* label = FindByText<QLabel>(parent, text);
    return label ? qobject_cast<Field*>(label->buddy()) : nullptr;
}

// Answers the next modal dialog of type Dialog with `answer` once the event loop runs it.
template <typename Dialog> void AnswerDialog(std::function<void(Dialog&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog is not shown";
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        answer(*dialog);
    });
}
