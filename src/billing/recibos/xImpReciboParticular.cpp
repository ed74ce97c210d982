/*
 * Prints a receipt for the net amount of the attendance current in CPS1, from the text, holder and
 * issuer title chosen in the dialog. The print buttons both end in one method, which has the
 * attendance numbered if it has no guide yet, fills a report object and hands it the choice
 * between preview and printer. The rows are read from the shared datasets of Dados, so the
 * attendance and its plan must be current before the dialog prints. The two-copy report may also
 * change the current company for the length of the print.
 */
#include "billing/recibos/xImpReciboParticular.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "billing/recibos/xRelRecibo.h"
#include "core/xRotinasExtenso.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "printing/xVoltaEmpresa.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// The company that issues the receipt of the attendance's plan: the plan's own, or the
// first procedure range of the plan that holds the main procedure; 0 for none.
int empresaEmissora()
{
    db::DataSet& convenio = *Dados->Convenio;
    const QVariant empresa = convenio.field(QStringLiteral("EMPRESA")).value();
    // A null or empty EMPRESA ends the search at once; only a value below 1 goes on to the
    // procedure ranges. With EMPRESA 3 the answer is 3; with 0 it is the company of the matching
    // range with the lowest INDICE.
    if (empresa.isNull() || empresa.toString().isEmpty())
        return 0;
    if (empresa.toInt() >= 1)
        return empresa.toInt();
    return db::scalar(*Dados->conexoes().Fatura,
                      QStringLiteral("SELECT FIRST 1 EMPRESA FROM SERVCONVENIO WHERE CONVENIO = :CONV AND EMPRESA > 0 "
                                     "AND :PRINCIPAL BETWEEN CODIGOAMB1 AND CODIGOAMB2 ORDER BY INDICE"),
                      {{QStringLiteral("CONV"), convenio.field(QStringLiteral("CONVENIO")).value()},
                       {QStringLiteral("PRINCIPAL"), Dados->CPS1->field(QStringLiteral("PRINCIPAL")).asString()}},
                      Dados->conexoes().TransFatura)
        .toInt();
}

}  // namespace WS_UNIDADE
}  // namespace

TImpReciboParticular::TImpReciboParticular(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImpReciboParticular"));
    setWindowTitle(QStringLiteral("Recibo de Particular"));
    auto* layout = new QVBoxLayout(this);
    auto* referente = new QGroupBox(QStringLiteral(" Referente "), this);
    auto* rl = new QVBoxLayout(referente);
    w_Referente = new QPlainTextEdit(QStringLiteral("Referente a Atendimento Médico"), referente);
    rl->addWidget(w_Referente);
    layout->addWidget(referente);
    auto* titular = new QGroupBox(QStringLiteral(" Titular do Recibo "), this);
    auto* tl = new QVBoxLayout(titular);
    w_Titular = new QLineEdit(titular);
    tl->addWidget(w_Titular);
    layout->addWidget(titular);
    auto* tipo = new QGroupBox(QStringLiteral(" Tipo do Titular "), this);
    auto* tpl = new QHBoxLayout(tipo);
    rbPaciente = new QRadioButton(QStringLiteral("Paciente"), tipo);
    rbTitular = new QRadioButton(QStringLiteral("Titular"), tipo);
    rbPaciente->setChecked(true);
    tpl->addWidget(rbPaciente);
    tpl->addWidget(rbTitular);
    layout->addWidget(tipo);
    // The captions come from parameters and are more than labels: the caption of the ticked box is
    // what the report receives as its issuer title.
    cbAmbulatorio = new QCheckBox(this);
    cbCardio = new QCheckBox(this);
    cbAmbulatorio->setText(agenda::Parametro(QStringLiteral("InstTituloReciboAmbulatorio")));
    cbCardio->setText(agenda::Parametro(QStringLiteral("InstTituloReciboCardio")));
    layout->addWidget(cbAmbulatorio);
    layout->addWidget(cbCardio);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Tela"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Impressora"), this);
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, Fechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    // The clicked signal answers the user only, so w_Titular starts empty although Paciente is
    // already checked. Clicking the checked button again reloads the name over anything typed.
    ui::connect(rbPaciente, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
    ui::connect(rbTitular, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
    // Each box clears the other, yet both may be left clear, which radio buttons would not allow.
    // setChecked emits no clicked signal, so the two handlers cannot call each other.
    ui::connect(cbAmbulatorio, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            cbCardio->setChecked(false);
    });
    ui::connect(cbCardio, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            cbAmbulatorio->setChecked(false);
    });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { Imprime(0); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { Imprime(1); });
    ui::connect(Fechar, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here, where the report classes are complete, because the header only declares them and
// the unique_ptr members need the full types to delete them.
TImpReciboParticular::~TImpReciboParticular() = default;

void TImpReciboParticular::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The issuer titles are offered only where the installation names its value.
    const QString valor = agenda::Parametro(QStringLiteral("MudarTituloRecibo")).trimmed();
    const QString instalacao = agenda::Parametro(QStringLiteral("InstMudarTituloRecibo")).trimmed();
    // Both parameters must hold the same text, and neither an empty one nor "N" counts: "S" with
    // "S" shows the boxes, "N" with "N" hides them.
    const bool visiveis = !valor.isEmpty() && valor != QLatin1String("N") && valor == instalacao;
    cbAmbulatorio->setVisible(visiveis);
    cbCardio->setVisible(visiveis);
}

void TImpReciboParticular::RadioGroup1Click()
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (rbPaciente->isChecked()) {
        w_Titular->setText(cps1.field(QStringLiteral("A_NOME")).asString());
        return;
    }
    // FixaPaciente comes before the read, as SEGURADO is taken from the Paciente dataset and not
    // from the attendance.
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    w_Titular->setText(Dados->Paciente->field(QStringLiteral("SEGURADO")).asString());
}

void TImpReciboParticular::Imprime(int tag)
{
    db::DataSet& cps1 = *Dados->CPS1;
    // The company found is current again on every way out.
    impresso::VoltaEmpresa volta(*Dados);
    try {
        // One guide number per attendance: a receipt printed again keeps the one it has.
        if (cps1.field(QStringLiteral("A_GUIA")).asString().trimmed().isEmpty() && Cadastro
            && Ganchos_CadCPS().NumeraTiss)
            Ganchos_CadCPS().NumeraTiss(*Cadastro, 1);
        cps1.disableControls();
        // Pairs with disableControls above: the destructor turns the controls on again even when
        // the report throws.
        struct Reativa {
            db::DataSet& ds;
            ~Reativa() { ds.enableControls(); }
        } reativa{cps1};
        const bool tresVias = agenda::Parametro(QStringLiteral("ViasdoRecibo")) == QLatin1String("S");
        // Each report is created at its first print and kept for the next ones, so every field
        // below is assigned on each run, with an empty string where nothing applies; otherwise a
        // title from the previous print would remain.
        TRelReciboAtendimento* rel = nullptr;
        if (tresVias) {
            if (!RelRecibo3)
                RelRecibo3 = std::make_unique<TRelRecibo3>();
            rel = RelRecibo3.get();
        } else {
            if (!RelRecibo)
                RelRecibo = std::make_unique<TRelRecibo>();
            rel = RelRecibo.get();
        }
        // The typed name counts only under Titular; under Paciente the report gets an empty one,
        // whatever the box shows.
        rel->Nome = rbTitular->isChecked() ? w_Titular->text() : QString();
        rel->Referente = w_Referente->toPlainText();
        rel->Importancia = ValorExtenso(QStringLiteral("REAL"), QStringLiteral("REAIS"),
                                        cps1.field(QStringLiteral("LIQUIDO")).asCurrency());
        // A tick in a hidden box is ignored. isVisibleTo asks about the box relative to the
        // dialog, so the answer does not depend on the dialog itself being on screen.
        rel->TituloEmissor = cbAmbulatorio->isVisibleTo(this) && cbAmbulatorio->isChecked() ? cbAmbulatorio->text()
                             : cbCardio->isVisibleTo(this) && cbCardio->isChecked()         ? cbCardio->text()
                                                                                       : QString();
        // Only the two-copy receipt changes company, and 0 keeps the current one. This must come
        // before Imprime.
        if (!tresVias)
            if (const int empresa = WS_UNIDADE::empresaEmissora(); empresa > 0)
                Dados->MudaEmpresa(empresa);
        rel->Imprime(tag == 1);
    } catch (const db::Abort&) {
        // The guide numbering showed its own stop.
    } catch (...) {
        ui::Dialogs::error(QStringLiteral("Erro ao Imprimir"));
    }
}
