// Data-aware rich-text editor over a text or binary blob. The column holds RTF in the
// form the Windows rich-edit control writes, which the other programs reading it expect;
// a column still holding plain text is shown as that text and stored as RTF once edited.
#pragma once

#include <QByteArray>
#include <QTextEdit>

#include "platform/ui/DataControl.h"

namespace ui {

class DBRichEdit : public QTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBRichEdit(QWidget* parent = nullptr);
    DBRichEdit(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // The editor's content as the column stores it.
    QByteArray rtf() const;
    // Replaces the content, as a paste of a whole text would (puts the dataset in edit).
    void setRtf(const QByteArray& rtf);

    // The value of a field as RTF source bytes: text blobs come back to the code page
    // the source was written in, binary blobs as they are.
    static QByteArray storedValue(const db::Field& field);

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load(const QByteArray& value);
};

}  // namespace ui
