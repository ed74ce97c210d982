// The attendance record with its document folder's root in a temporary folder: the files
// written into one attendance's folder and the previews shown.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include "CadCPSRegistroFixture.h"
#include "platform/report/PreviewWindow.h"

namespace pastacpstest {

class CadCPSPasta : public registrocpstest::CadCPSRegistro {
protected:
    static constexpr int kAtendimento = 1234;

    QStringList arquivos() const
    {
        return QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).entryList(QDir::Files, QDir::Name);
    }
    // Counts the previews shown, closing each.
    void contaPrevias()
    {
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow&) {
            ++previas;
            contaPrevias();
            return int(QDialog::Rejected);
        });
    }

    QTemporaryDir raiz;
    int previas = 0;
};

}  // namespace pastacpstest
