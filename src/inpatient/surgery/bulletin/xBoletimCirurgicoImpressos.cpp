// The prints of the bottom bar: the surgery report and the anaesthesia report (print
// forms of the clinical prints, reached through the bulletin's hooks) with the scanned
// signature of their author when the user wants it, and the blank anaesthesia sheet.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/surgery/bulletin/xBoletimAnestYOLT.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"

void TBoletimCirurgico::CriaImpressos(QWidget* barra)
{
    QLayout* h = barra->layout();
    w_Cartao = new QPushButton(QStringLiteral("Relatório Médico"), barra);
    BitBtn1 = new QPushButton(QStringLiteral("Relatório do Anestesista"), barra);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprime Direto"), barra);
    BitBtn3 = new QPushButton(QStringLiteral("Boletim de Anestesia"), barra);
    CheckBox3 = new QCheckBox(QStringLiteral("Imprime Direto"), barra);
    for (QWidget* w : {static_cast<QWidget*>(w_Cartao), static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(CheckBox3)})
        h->addWidget(w);
    connect(w_Cartao, &QPushButton::clicked, this, [this] { w_CartaoClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    const GanchosBoletimCirurgico& g = GanchosBoletim();
    w_Cartao->setEnabled(bool(g.RelatorioMedico) || bool(g.RelCirurgiaPe));
    BitBtn1->setEnabled(bool(g.RelatorioAnestesico));
}

// The professional's scanned signature row, when there is one and the user wants it on
// the print; a null image otherwise.
QImage TBoletimCirurgico::AssinaturaPerguntada(int medico, const QString& nome)
{
    if (!SGBD || medico <= 0)
        return {};
    const QImage assinatura = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, nome);
    if (assinatura.isNull())
        return {};
    if (ui::Dialogs::message(ui::Confirmation,
                             QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"),
                             {ui::Button::Yes, ui::Button::No})
        != ui::Button::Yes)
        return {};
    return assinatura;
}

void TBoletimCirurgico::w_CartaoClick()
{
    if (!NotaSala1->active() || NotaSala1->isEmpty())
        return;
    const int numero = NotaSala1->field(QStringLiteral("NUMERO")).asInteger();
    const bool direto = CheckBox1->isChecked();
    const GanchosBoletimCirurgico& g = GanchosBoletim();
    if (Dados->Empresas->field(QStringLiteral("UF")).asString().trimmed() == QLatin1String("PE")) {
        if (g.RelCirurgiaPe)
            g.RelCirurgiaPe(numero, direto);
        return;
    }
    if (!g.RelatorioMedico)
        return;
    // The button waits for the report; it comes back also when the report fails, so a
    // failed print never leaves the command dead for the rest of the run.
    w_Cartao->setEnabled(false);
    struct Reativa {
        QPushButton* botao;
        ~Reativa() { botao->setEnabled(true); }
    } reativa{w_Cartao};
    const QImage rubrica = AssinaturaPerguntada(NotaSala1->field(QStringLiteral("CIRURGIAO")).asInteger(), kRubricaDigitalizada);
    g.RelatorioMedico(numero, rubrica.isNull() ? QString() : kRubricaDigitalizada, rubrica, direto);
}

void TBoletimCirurgico::BitBtn1Click()
{
    const GanchosBoletimCirurgico& g = GanchosBoletim();
    if (!g.RelatorioAnestesico || !NotaSala1->active() || NotaSala1->isEmpty())
        return;
    const QImage assinatura =
        AssinaturaPerguntada(NotaSala1->field(QStringLiteral("ANESTESISTA")).asInteger(), kAssinaturaDigitalizada);
    g.RelatorioAnestesico(NotaSala1->field(QStringLiteral("NUMERO")).asInteger(), assinatura, CheckBox1->isChecked());
}

void TBoletimCirurgico::BitBtn3Click()
{
    if (!NotaSala1->active() || NotaSala1->isEmpty())
        return;
    TBoletimAnestYOLT ficha;
    ficha.wData->caption = QStringLiteral("Data:") + NotaSala1->field(QStringLiteral("DATA")).asDateTime().toString(QStringLiteral("dd/MM/yy"));
    ficha.w_Cirurgiao->caption = ComboCirurgiao->currentText();
    ficha.w_Paciente->caption = Dados->Paciente->active() ? Dados->Paciente->field(QStringLiteral("A_NOME")).asString() : QString();
    ficha.QRLabel62->caption =
        QStringLiteral("Convênio:") + (Dados->Convenio->active() ? Dados->Convenio->field(QStringLiteral("A_NOME")).asString() : QString());
    ficha.Kit = NotaSala1->field(QStringLiteral("KIT")).asInteger();
    ficha.w_Codigo->caption = NotaSala1->field(QStringLiteral("CODIGOINT")).asString();
    if (CheckBox3->isChecked())
        ficha.print();
    else
        ficha.preview();
}
