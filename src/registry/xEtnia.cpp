/*
 * Shows a modal picker whose combo box lists the ethnicities and is bound to the ETNIA field of
 * the shared patient dataset. One dialog is kept in a global and reused: each showing reloads the
 * list, and OK closes the list's dataset before accepting. The choice goes through the data
 * binding, so the dialog itself neither returns a value nor saves the patient.
 */
#include "registry/xEtnia.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionGuard.h"

TEtnia* Etnia = nullptr;

TEtnia* CriaEtnia(QWidget* parent)
{
    // The parent counts only for the call that creates the dialog; later calls return the existing
    // one unchanged.
    if (!Etnia)
        Etnia = new TEtnia(parent);
    return Etnia;
}

void DestroiEtnia()
{
    // The destructor resets the global, so calling this twice is harmless and CriaEtnia can build
    // a new dialog afterwards.
    delete Etnia;
}

TEtnia::TEtnia(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Etnia"));
    setWindowTitle(QStringLiteral("Escolha a Etnia"));
    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Etnia indígena do Brasil"), this);
    raiz->addWidget(Label1);

    Etnias = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                             this);
    Etnias->setObjectName(QStringLiteral("Etnias"));
    Etnias->sql().setLines({"select ETNIA_ID, NOME from ETNIA", "order by NOME asc"});
    DataSource1 = new db::DataSource(Etnias, this);

    auto* linha = new QHBoxLayout;
    DBLookupComboBox1 = new ui::DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMaxVisibleItems(15);
    DBLookupComboBox1->setList(DataSource1, QStringLiteral("ETNIA_ID"), QStringLiteral("NOME"));
    // The list comes from Etnias, but the chosen key is kept in the patient's own field.
    if (Dados)
        DBLookupComboBox1->bind(Dados->xPaciente, QStringLiteral("ETNIA"));
    linha->addWidget(DBLookupComboBox1, 1);
    Limpar = new QPushButton(this);
    Limpar->setObjectName(QStringLiteral("Limpar"));
    // Otherwise Enter could press this button and empty the field by accident.
    Limpar->setAutoDefault(false);
    if (ExisteFigura(QStringLiteral("lixeira1.bmp")))
        Limpar->setIcon(QIcon(QDir(PastaFiguras()).filePath(QStringLiteral("lixeira1.bmp"))));
    else
        Limpar->setText(QStringLiteral("Limpar"));
    linha->addWidget(Limpar);
    raiz->addLayout(linha);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    rodape->addWidget(BitBtn1);
    raiz->addLayout(rodape);

    ui::connect(Limpar, &QPushButton::clicked, this, [this] { LimparClick(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
    Etnias->open();
}

TEtnia::~TEtnia()
{
    // Also covers deletion by the parent widget, which does not go through DestroiEtnia.
    if (Etnia == this)
        Etnia = nullptr;
}

void TEtnia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and do not reload. A show made by the program does, which also reopens the list that OkClick
    // closed.
    if (!event->spontaneous())
        ui::guarded([this] {
            Etnias->close();
            Etnias->open();
        });
}

void TEtnia::LimparClick()
{
    // Clears the field in the dataset only; the patient record has to be in edit or insert state.
    if (Dados)
        Dados->Paciente->field(QStringLiteral("ETNIA")).clear();
}

void TEtnia::OkClick()
{
    Etnias->close();
    accept();
}
