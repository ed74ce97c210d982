/*
 * Adds the procedures of a package, one row per procedure, to the requested procedures in CPS6.
 * OkClick validates the entry and calls IncluiPacote, which reads the package for the attendance's
 * plan and sends each code through AdicionaPedido. The caller sets `Prescricao` and `GerarDicom`
 * beforehand, and both affect every row added. The dialog stays open after a package so that
 * another can follow.
 */
#include "inpatient/prescription/xIncluirPacoteCPS6.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "inpatient/prescription/xCodigosReferenciaPacote.h"
#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xPedidosDicom.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

TIncluirPacoteCPS6::TIncluirPacoteCPS6(TDados& dados, QWidget* parent) : QDialog(parent), d(dados)
{
    setObjectName(QStringLiteral("IncluirPacoteCPS6"));
    setWindowTitle(QStringLiteral("Inclusão de Pacote"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pacote"), this), 0, 0);
    w_Pacote = new QLineEdit(this);
    // The mask admits at most six digits, which keeps the toInt() conversions of this number well
    // within range.
    w_Pacote->setInputMask(QStringLiteral("999999;_"));
    l->addWidget(w_Pacote, 0, 1);
    w_NomePacote = new QLabel(this);
    l->addWidget(w_NomePacote, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 1, 0);
    w_Quantidade = new QSpinBox(this);
    w_Quantidade->setRange(1, 9999);
    w_Quantidade->setValue(1);
    l->addWidget(w_Quantidade, 1, 1);
    LabelMedico = new QLabel(QStringLiteral("Profissional"), this);
    l->addWidget(LabelMedico, 2, 0);
    w_Medico = new QLineEdit(this);
    l->addWidget(w_Medico, 2, 1);
    w_NomeMedico = new QLabel(this);
    l->addWidget(w_NomeMedico, 2, 2);
    LabelData = new QLabel(QStringLiteral("Data"), this);
    l->addWidget(LabelData, 3, 0);
    w_Data = new QDateEdit(this);
    l->addWidget(w_Data, 3, 1);
    w_Mensagem = new QLabel(this);
    l->addWidget(w_Mensagem, 4, 0, 1, 3);
    BotaoOk = new QPushButton(QStringLiteral("&Ok"), this);
    BotaoOk->setDefault(true);
    BotaoFim = new QPushButton(QStringLiteral("&Fim"), this);
    l->addWidget(BotaoOk, 5, 1);
    l->addWidget(BotaoFim, 5, 2);
    connect(BotaoOk, &QPushButton::clicked, this, [this] { OkClick(); });
    // Ends with accept(), the same result as typing package 0, so the caller cannot tell the two
    // apart.
    connect(BotaoFim, &QPushButton::clicked, this, &QDialog::accept);
    connect(w_Pacote, &QLineEdit::editingFinished, this, [this] { w_PacoteExit(); });
}

void TIncluirPacoteCPS6::showEvent(QShowEvent* evento)
{
    // Only the package is cleared on showing; quantity, professional and date keep what the
    // previous use left.
    w_Pacote->clear();
    w_NomePacote->clear();
    w_Pacote->setFocus();
    w_Mensagem->setText(QStringLiteral("Tecle F1 para Exibir a lista de Pacotes por ordem Alfabetica"));
    QDialog::showEvent(evento);
}

bool TIncluirPacoteCPS6::CodigoDeImagem(const QString& codigoAMB)
{
    const QString c = codigoAMB.trimmed();
    // Requiring exactly eight characters makes the text comparison below agree with numeric order
    // for codes made of digits.
    if (c.size() != 8)
        return false;
    static const char* const faixas[][2] = {{"32000000", "32999999"}, {"40801128", "40812995"},
                                            {"33010013", "33010242"}, {"40902064", "40902129"},
                                            {"34010010", "34010130"}, {"41001109", "41002016"},
                                            {"36010014", "36010189"}, {"41101120", "41101170"}};
    // Both ends are inclusive. "40805018" lies between "40801128" and "40812995" and is accepted,
    // while "40813000" is past that range and matches no other. The ranges are not sorted, so the
    // search cannot stop early at a larger one.
    for (const auto& f : faixas)
        if (c >= QLatin1String(f[0]) && c <= QLatin1String(f[1]))
            return true;
    return false;
}

bool TIncluirPacoteCPS6::w_PacoteExit()
{
    const QString numero = w_Pacote->text().trimmed();
    // An empty number returns false without a message; only an unknown package is announced.
    if (numero.isEmpty())
        return false;
    const QVariant nome = agenda::Valor(d, QStringLiteral("SELECT NOME FROM PACOTE1 WHERE PACOTE = :P"),
                                        {{QStringLiteral("P"), numero.toInt()}});
    if (nome.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Pacote não Cadastrado"));
        w_NomePacote->clear();
        w_Pacote->setFocus();
        return false;
    }
    w_NomePacote->setText(nome.toString());
    return true;
}

void TIncluirPacoteCPS6::OkClick()
{
    const QString numero = w_Pacote->text().trimmed();
    if (numero.isEmpty()) {
        w_Pacote->clear();
        w_Pacote->setFocus();
        return;
    }
    // Zero closes the dialog before the lookup, which would otherwise report it as an unregistered
    // package if the table has none. "000" counts as zero too.
    if (numero.toInt() == 0) {
        accept();
        return;
    }
    if (!w_PacoteExit())
        return;
    // The spin box already keeps the quantity at 1 or more, so in practice it is the empty
    // professional that stops here. The package number stays in its box for another attempt.
    if (w_Quantidade->value() < 1 || w_Medico->text().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Pacote não incluido\rFavor Completar os Dados"));
        return;
    }
    IncluiPacote(numero.toInt(), w_Quantidade->value());
    w_Pacote->clear();
    w_NomePacote->clear();
    w_Pacote->setFocus();
}

void TIncluirPacoteCPS6::AdicionaPedido(const QString& codigo)
{
    db::DataSet& pedidos = *d.CPS6;
    lancakit::LinhaDoKit(d, codigo, QStringLiteral("Codigo "), [&] {
        if (!pedidos.active())
            pedidos.open();
        pedidos.append();
        pedidos.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        // With no prescription the column is not touched, rather than receiving a 0.
        if (Prescricao > 0)
            pedidos.field(QStringLiteral("PRESCRICAO")).setValue(Prescricao);
        // The identifier is drawn only when all three conditions hold. GEN_ID advances the
        // generator by one, and RDB$DATABASE has a single row, so each query takes one number. A
        // Firebird generator is not rolled back, so a row that fails afterwards leaves a gap in
        // the sequence.
        if (TPedidosDicom::Numera() && GerarDicom == QLatin1String("S") && CodigoDeImagem(codigo))
            pedidos.field(QStringLiteral("DICOM"))
                .setValue(agenda::Valor(d, QStringLiteral("SELECT GEN_ID(GEN_DICOM, 1) FROM RDB$DATABASE"), {}));
        pedidos.post();
    });
}

void TIncluirPacoteCPS6::IncluiPacote(int pacote, int quantidade)
{
    db::DataSet& cps1 = *d.CPS1;
    // Without a current attendance row the plan is 0, and the package and fee table are read for
    // that value.
    const int convenio = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CONVENIO")).asInteger() : 0;
    agenda::PosicionaConvenio(d, convenio);
    const lancakit::Kit k = lancakit::LeKit(d, pacote, convenio);
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(d, convenio);
    // Created before the first row and concluded after the last. An exception in between leaves
    // the method without conclui().
    lancakit::Lancamento lancamento(d);
    // Reference codes are added once whatever the quantity. With 1 reference code, 2 lines in
    // pacote3, 1 in pacote4 and quantity 3, the rows are 1 + 6 + 3 = 10.
    for (const QString& codigo : CodigosReferenciaPacote(d, pacote, k, tabela, ui::Information))
        AdicionaPedido(codigo);
    // The quantity is the outer loop, so the package's sequence repeats whole: lines A and B with
    // quantity 2 give A, B, A, B.
    for (int i = 0; i < quantidade; ++i)
        for (const lancakit::Linha& l : k.pacote3)
            AdicionaPedido(l.codigo);
    for (int i = 0; i < quantidade; ++i)
        for (const lancakit::Linha& l : k.pacote4)
            AdicionaPedido(l.codigo);
    lancamento.conclui();
}
