/*
 * Lists the attendances returned by CONSULTAREVISAO and prints the revision form for the selected
 * one. Abre() loads the list and returns its size; DefineCondicao(), when another date rule is
 * wanted, has to come before it because it closes the query. The button then fixes the patient,
 * checks that the registration is complete, builds two text lines from the current row and hands
 * them to the form. vemdaonde has to be set before that, since it decides which dataset supplies
 * the patient.
 */
#include "consultation/documents/xEscRevisao.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "consultation/documents/xFicha_Revisao.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// A missing field, a null and a text of blanks all give an empty string, so callers need a single
// isEmpty() test.
QString campoRevisao(db::DataSet& ds, const char* nome)
{
    const db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// The first rule takes what lies strictly before :DATA; the other includes :DATA itself but leaves
// out the current day. Abre() passes midnight, so for day D a row stamped the day before at 15:00
// passes the first rule, while one stamped D at 00:00 passes only the second, and only if D is not
// today.
QString CondicaoRevisao(TEscRevisao::Condicao c)
{
    return c == TEscRevisao::Condicao::AntesDaData
               ? QStringLiteral("WHERE A_DATAFAT < :DATA")
               : QStringLiteral("WHERE A_DATAFAT <= :DATA AND CAST(A_DATAFAT AS DATE) <> CURRENT_DATE");
}

TEscRevisao::TEscRevisao(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("EscRevisao"));
    setWindowTitle(QStringLiteral("Atendimentos em Periodos de Revisão"));
    const TDados::Conexoes& c = dados.conexoes();
    ArqRevisao = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The condition has to remain the second line of the text: DefineCondicao() replaces the line
    // at index 1.
    ArqRevisao->sql().setLines({QStringLiteral("SELECT * FROM CONSULTAREVISAO(:CODIGOCPS, :CONVENIO, :DATA, :MEDRESP)"),
                                CondicaoRevisao(Condicao::Padrao), QStringLiteral("ORDER BY A_DATAFAT")});
    xArqRevisao = std::make_unique<db::DataSource>(ArqRevisao.get());
    auto* l = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(xArqRevisao.get(), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setRowSelect(true);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"DESCRICAO", "Tipo"},        {"A_DATAFAT", "Data"},         {"A_HORA", "Hora"},
                   {"CODIGOCPS", "C.P.S"},       {"A_NOME", "Profissional"},    {"NOMECONVENIO", "Convênio"},
                   {"PRINCIPAL", "Cod. Principal"}, {"NOMEESPECIALIDADE", "Especialidade"}, {"A_CID", "CID 10"}};
    for (const auto& col : colunas)
        DBGrid1->addColumn(QString::fromLatin1(col.campo), QString::fromUtf8(col.titulo));
    // Every other row in light yellow, so the eye follows a row across.
    DBGrid1->setCellStyle([](int row, int, ui::CellStyle& estilo) {
        // Rows count from 0, so the first is coloured (1 % 2 is 1) and the second is not (2 % 2 is
        // 0).
        if ((row + 1) % 2 == 1)
            estilo.background = QColor(0xFF, 0xFF, 0xD9);
    });
    l->addWidget(DBGrid1);
    l->addWidget(new QLabel(QStringLiteral("Obs. Importante!: Paciente em Periodo de Revisão. Atenção"), this));
    l->addWidget(new QLabel(QStringLiteral(" na Listagem Acima"), this));
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Ficha de Revisão"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar + ALT+F4"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    CheckBox1->setChecked(true);
    FiguraDoBotao(BitBtn1, QStringLiteral("MaquinaEscrever.bmp"));
    FiguraDoBotao(BitBtn2, QStringLiteral("Cancelar.bmp"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(CheckBox1);
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    l->addLayout(botoes);
    ui::connect(BitBtn1, &QPushButton::clicked, this, &TEscRevisao::BitBtn1Click);
    ui::connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 320);
}

TEscRevisao::~TEscRevisao() = default;

// Leaves the query closed with its new condition. Abre() sets all four parameters again, so
// nothing from an earlier opening is needed.
void TEscRevisao::DefineCondicao(Condicao c)
{
    ArqRevisao->close();
    QStringList linhas = ArqRevisao->sql().lines();
    linhas[1] = CondicaoRevisao(c);
    ArqRevisao->sql().setLines(linhas);
}

int TEscRevisao::Abre(int codigopac, int convenio, const QDate& data, int medresp)
{
    ArqRevisao->close();
    // The procedure's CODIGOCPS argument receives the patient's code here, not that of an
    // attendance.
    ArqRevisao->param(QStringLiteral("CODIGOCPS")).setValue(codigopac);
    ArqRevisao->param(QStringLiteral("CONVENIO")).setValue(convenio);
    ArqRevisao->param(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
    ArqRevisao->param(QStringLiteral("MEDRESP")).setValue(medresp);
    ArqRevisao->open();
    return ArqRevisao->recordCount();
}

void TEscRevisao::BitBtn1Click()
{
    namespace x = WS_UNIDADE;
    if (!ArqRevisao->active() || ArqRevisao->isEmpty())
        return;
    QString paciente;
    // With "CPS" the patient comes from the open attendance; any other value takes the one of the
    // booking. If the dataset concerned is closed or empty, the code stays empty.
    if (vemdaonde == QLatin1String("CPS")) {
        if (dados_.CPS1 && dados_.CPS1->active() && !dados_.CPS1->isEmpty())
            paciente = dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString();
    } else if (dados_.Marcacao && dados_.Marcacao->active() && !dados_.Marcacao->isEmpty()) {
        paciente = dados_.Marcacao->field(QStringLiteral("CODIGOPAC")).asString();
    }
    // Must come before the check below, which reads the Paciente dataset.
    dados_.FixaPaciente(paciente);
    db::DataSet& pac = *dados_.Paciente;
    bool completo = pac.active() && !pac.isEmpty();
    // All five fields must hold text. Since campoRevisao() trims, a UF made of blanks counts as
    // missing and stops the print.
    for (const char* c : {"ENDERECO", "BAIRRO", "CIDADE", "UF", "TRABALHO"})
        completo = completo && !x::campoRevisao(pac, c).isEmpty();
    if (!completo) {
        ui::Dialogs::warning(QStringLiteral("Dados do Paciente Incompletos!\rEndereço, Bairro, Cidade, UF e Trabalho devem ser\r"
                                            "preenchidos obrigatoriamente"));
        // The dialog closes as well, and no form is made.
        reject();
        return;
    }
    db::DataSet& r = *ArqRevisao;
    // For attendance 1234 at 14:30 the line reads "Revisão referente a atendimento No 1234
    // realizado em: ", the day as dd/MM/yyyy, then " às 14:30".
    const QString linha1 = QStringLiteral("Revisão referente a atendimento No ") + x::campoRevisao(r, "CODIGOCPS") +
                           QStringLiteral(" realizado em: ") +
                           r.field(QStringLiteral("A_DATAFAT")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" às ") + r.field(QStringLiteral("A_HORA")).asDateTime().time().toString(QStringLiteral("hh:mm"));
    const QString linha2 = QStringLiteral("Constando na Ficha de Atendimento o CID: ") + x::campoRevisao(r, "A_CID") +
                           QStringLiteral("    Profissional: ") + x::campoRevisao(r, "A_NOME");
    if (!Ficha)
        Ficha = std::make_unique<TFicha_Revisao>(dados_);
    // The form is made once and kept, so its two lines must be set again before each output; they
    // would otherwise be those of the row printed before.
    Ficha->Prepara(linha1, linha2);
    // The box starts checked, so the form goes straight to the printer unless the user clears it
    // to get the preview.
    if (CheckBox1->isChecked())
        Ficha->print();
    else
        report::previewDocument(Ficha->document(), Ficha->previewMinimizeButton);
}
