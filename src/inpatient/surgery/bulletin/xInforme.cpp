/*
 * Asks one question as a group of radio buttons and returns the position clicked, replacing the
 * choices at each call so that one dialog can serve many questions.
 */
#include "inpatient/surgery/bulletin/xInforme.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Modal.h"

TInforme::TInforme(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Informe"));
    setWindowTitle(QStringLiteral("Informe:"));
    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    layoutLinhas_ = new QVBoxLayout(RadioGroup1);
    layout->addWidget(RadioGroup1);
    Linhas = new QButtonGroup(this);
    connect(Linhas, &QButtonGroup::idClicked, this, [this](int id) { RadioGroup1Click(id); });
}

int TInforme::Pergunta(const QString& legenda, const QStringList& linhas)
{
    for (QAbstractButton* b : Linhas->buttons()) {
        Linhas->removeButton(b);
        delete b;
    }
    RadioGroup1->setTitle(legenda);
    for (int i = 0; i < linhas.size(); ++i) {
        auto* b = new QRadioButton(linhas.at(i), RadioGroup1);
        layoutLinhas_->addWidget(b);
        // The button's id is its position in `linhas`, which idClicked passes on as the answer.
        Linhas->addButton(b, i);
    }
    // Stays -1 if the dialog is closed without a choice, so callers must test for it.
    Result = -1;
    ui::Modal::exec(*this);
    return Result;
}

void TInforme::RadioGroup1Click(int posicao)
{
    Result = posicao;
    accept();
}
