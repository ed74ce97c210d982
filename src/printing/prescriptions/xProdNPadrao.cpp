/*
 * Keeps the requests for non-standard drugs of one prescription and prints the chosen one. The
 * dataset ProdNPadrao feeds the entry form Pedidos through xProdNPadrao, whose state changes also
 * switch the print button. NumeroPrescricao and Programa have to be set before Abre, which reads
 * the list by the first and the rights by the second. The same dataset serves the prescription's
 * list and the search by number, by exchanging one line of its SQL.
 */
#include "printing/prescriptions/xProdNPadrao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "printing/prescriptions/xSoliciMedic.h"
#include "core/xRotinasNavegacao.h"
#include "core/xRotinasChaves.h"
#include "data/xAcessos.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"

TProdNPadrao::TProdNPadrao(TDados& dados, QWidget* dono) : QDialog(dono, Qt::Dialog | Qt::WindowStaysOnTopHint), dados_(dados)
{
    setObjectName(QStringLiteral("ProdNPadrao"));
    setWindowTitle(QStringLiteral("Formulário para Solicitação de Medicamentos Não Padronizados"));
    // The WHERE has to stay alone on the second line: ListaDaPrescricao and BuscaCodigo replace
    // that line whole through setLine(1).
    ProdNPadrao = DataSetFatura(dados, this, "ProdNPadrao",
                                {"SELECT * FROM PRODNPADRAO", "WHERE PRESCRICAO = :PRESCRICAO", "ORDER BY INDICE DESC"});
    ProdNPadrao->param(QStringLiteral("PRESCRICAO")).setValue(0);
    ProdNPadrao->setUpdateTable(QStringLiteral("PRODNPADRAO"), QStringLiteral("INDICE"));
    ProdNPadrao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PRODNPADRAO"));
    ProdNPadrao->addField(QStringLiteral("INDICE"), db::FieldType::Integer).displayLabel = QStringLiteral("Código");
    // The number is drawn from the generator when the record is begun, not when it is stored. The
    // prescription is the one in NumeroPrescricao at that moment.
    ProdNPadrao->onNewRecord = [this](db::DataSet& d) {
        d.field(QStringLiteral("INDICE")).setValue(ProximoCodigo(QStringLiteral("GEN_PRODNPADRAO"), d.database()));
        d.field(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
    };
    // The first user to store the record goes into USER1 and later ones into USER2, each replacing
    // the one before. Stored by A, then B, then C, it ends with A and C.
    ProdNPadrao->beforePost = [this](db::DataSet& d) {
        const char* coluna = d.field(QStringLiteral("USER1")).isNull() ? "USER1" : "USER2";
        d.field(QLatin1String(coluna)).setValue(dados_.UsuarioLogado());
    };
    xProdNPadrao = new db::DataSource(ProdNPadrao, this);

    auto* l = new QVBoxLayout(this);
    Pedidos = new ui::EntryForm(this);
    Pedidos->newestFirst = true;
    Pedidos->setDataSource(xProdNPadrao);
    Pedidos->setKeyFields(QStringLiteral("INDICE"));
    Pedidos->Grid->setGridReadOnly(true);
    Pedidos->Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Código"), 60);
    Pedidos->Grid->addColumn(QStringLiteral("NOMEGEN"), QStringLiteral("a) Nome Genérico"), 200);
    l->addWidget(Pedidos, 1);
    auto* lc = new QVBoxLayout(Pedidos->TabCadastro);
    const auto campo = [this](QFormLayout* f, const char* rotulo, const char* coluna) {
        // The column name is also the widget's object name, here and in the two memos below, so
        // changing one changes both.
        auto* e = new ui::DBEdit(xProdNPadrao, QString::fromLatin1(coluna), Pedidos->TabCadastro);
        e->setObjectName(QString::fromLatin1(coluna));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    auto* topo = new QFormLayout;
    campo(topo, "Código", "INDICE")->setDataReadOnly(true);
    lc->addLayout(topo);
    auto* apresentacao = new QGroupBox(QStringLiteral("Apresentação"), Pedidos->TabCadastro);
    auto* fa = new QFormLayout(apresentacao);
    w_NomeGen = campo(fa, "a) Nome Genérico", "NOMEGEN");
    campo(fa, "b) Nome Comercial", "NOMECOM");
    campo(fa, "c) Forma Farmacêutica", "FFARM");
    campo(fa, "d) Dosagem", "DOSAGEM");
    lc->addWidget(apresentacao);
    auto* resto = new QFormLayout;
    campo(resto, "Ação Farmacológica", "ACAO");
    campo(resto, "Indicação", "INDICACAO");
    campo(resto, "Posologia", "POSOLOGIA");
    campo(resto, "Dur. Prov. do Tratamento", "DURACAOTRAT");
    lc->addLayout(resto);
    for (const auto& [titulo, coluna] : {std::pair<const char*, const char*>{"Justificativa", "JUSTIFICATICA"},
                                         {"Parecer do Farmacêutico", "PARECER"}}) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), Pedidos->TabCadastro);
        auto* m = new ui::DBMemo(xProdNPadrao, QString::fromLatin1(coluna), g);
        m->setObjectName(QString::fromLatin1(coluna));
        (new QVBoxLayout(g))->addWidget(m);
        lc->addWidget(g);
    }
    Busca = new QToolButton(this);
    Busca->setObjectName(QStringLiteral("Busca"));
    Busca->setText(QStringLiteral("..."));
    Busca->setToolTip(QStringLiteral("Busca pelo Nome - F3"));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    DiretoImpressora->setChecked(true);
    Pedidos->buttonBar()->addWidget(Busca);
    Pedidos->buttonBar()->addWidget(Imprimir);
    Pedidos->buttonBar()->addWidget(DiretoImpressora);
    ui::connect(Busca, &QToolButton::clicked, this, [this] { BuscaCodigo(); });
    ui::connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { BuscaCodigo(); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { Imprime(); });
    for (QPushButton* b : {Pedidos->Incluir, Pedidos->Alterar})
        ui::connect(b, &QPushButton::clicked, this, [this] { w_NomeGen->setFocus(); });
    // Connected last, because AtualizaBotoes uses Imprimir, which has to exist by then.
    xProdNPadrao->onStateChange = [this](db::DataSource&) { AtualizaBotoes(); };
}

// The dataset, the source and the button are children, destroyed after this body has run. Clearing
// the handler keeps a state change at that stage from reaching a form already half destroyed.
// SoliciMedic is created without a parent, so it is deleted here; when nothing was printed it is
// null and the delete does nothing.
TProdNPadrao::~TProdNPadrao()
{
    xProdNPadrao->onStateChange = nullptr;
    delete SoliciMedic;
}

void TProdNPadrao::ListaDaPrescricao()
{
    ProdNPadrao->close();
    // A search may have left its own condition on this line. It goes back before the parameter is
    // set, since the search text has :INDICE in place of :PRESCRICAO.
    ProdNPadrao->sql().setLine(1, QStringLiteral("WHERE PRESCRICAO = :PRESCRICAO"));
    ProdNPadrao->param(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
    ProdNPadrao->open();
}

void TProdNPadrao::Abre()
{
    ListaDaPrescricao();
    const DireitosPrograma d = DireitosDoPrograma(Programa);
    // Kept apart from the form's rights because printing depends on the right to include, and has
    // to be stored before AtualizaBotoes reads it.
    podeIncluir_ = d.incluir;
    Pedidos->setRights(d.incluir, d.alterar, d.excluir);
    AtualizaBotoes();
}

// A dataset still open from an earlier showing also counts as prepared, so a caller that changes
// NumeroPrescricao has to call Abre itself.
void TProdNPadrao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list a caller has just prepared stays as it is.
    if (ProdNPadrao->state() == db::State::Browse && ProdNPadrao->active())
        return;
    ui::guarded([this] { Abre(); });
}

void TProdNPadrao::AtualizaBotoes()
{
    // Off while a record is being entered or changed, when the list is empty, and for a user who
    // may not include requests.
    Imprimir->setEnabled(ProdNPadrao->state() == db::State::Browse && !ProdNPadrao->isEmpty() && podeIncluir_);
}

void TProdNPadrao::PedidoDoMedicamento(const QString& nomegen, const QString& posologia)
{
    // Opening the prescription's list first undoes any search by number, so the loop looks through
    // that prescription's requests.
    Abre();
    db::DataSet& p = *ProdNPadrao;
    bool achou = false;
    for (p.first(); !p.eof(); p.next())
        if (p.field(QStringLiteral("NOMEGEN")).asString().trimmed() == nomegen.trimmed()) {
            achou = true;
            break;
        }
    // The loop stops on the matching row, so edit acts on it. A new request gets its number and
    // prescription from onNewRecord, and just the name is filled in here.
    if (achou) {
        p.edit();
    } else {
        p.append();
        p.field(QStringLiteral("NOMEGEN")).setValue(nomegen.trimmed().left(40));
    }
    p.field(QStringLiteral("POSOLOGIA")).setValue(posologia.left(40));
    Pedidos->confirm();
}

void TProdNPadrao::BuscaCodigo()
{
    // Both outcomes of the search close the dataset, so it is refused while an entry is under way.
    if (ProdNPadrao->state() != db::State::Browse && ProdNPadrao->state() != db::State::Inactive)
        return;
    const CodigoDigitado resposta = PerguntaCodigo();
    // There are three outcomes: an empty answer restores the prescription's list, no answer leaves
    // everything as it is, and a number shows that one request, whichever prescription it belongs
    // to.
    if (resposta.vazio) {
        ListaDaPrescricao();
        return;
    }
    if (!resposta.respondido)
        return;
    const int codigo = resposta.codigo;
    ProdNPadrao->close();
    ProdNPadrao->sql().setLine(1, QStringLiteral("WHERE INDICE = :INDICE"));
    ProdNPadrao->param(QStringLiteral("INDICE")).setValue(codigo);
    ProdNPadrao->open();
    AtualizaBotoes();
}

void TProdNPadrao::Imprime()
{
    if (!ProdNPadrao->active() || ProdNPadrao->isEmpty())
        return;
    // Made at the first print and kept for the next ones. When Prepara answers false for the
    // current request, nothing is printed or previewed.
    if (!SoliciMedic)
        SoliciMedic = new TSoliciMedic(dados_);
    if (!SoliciMedic->Prepara(ProdNPadrao->field(QStringLiteral("INDICE")).asInteger()))
        return;
    if (DiretoImpressora->isChecked())
        SoliciMedic->print();
    else
        SoliciMedic->preview();
}
