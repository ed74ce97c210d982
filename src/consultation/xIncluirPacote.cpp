/*
 * Posts a package of procedures and materials, multiplied by a quantity, to the account of the
 * current attendance. Leaving the package or professional field checks its code and shows the
 * name; Ok reads the package again and LancaPacote writes its rows through the shared datasets
 * CPS1, CPS2 and CPS3. Procedures come first, in three groups, and the first of them may also fill
 * the attendance's empty main procedure; materials follow, adjusted by the plan's extras. The
 * window stays open for further packages until Fim or the code 0 closes it.
 */
#include "consultation/xIncluirPacote.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "consultation/xLancaKit.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

QLineEdit* caixa(QWidget* pai, const char* nome, bool somenteLeitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

}  // namespace WS_UNIDADE
}  // namespace

// The chooser is kept in a function-local static and returned by reference, so other code can
// install it by assignment. Until then it is empty, and F1 in the package field falls through to
// the dialog.
std::function<int(QWidget*, const QDate&, int)>& TIncluirPacote::EscolheKit()
{
    static std::function<int(QWidget*, const QDate&, int)> f;
    return f;
}

// Same arrangement as EscolheKit, for the list of professionals; a result of zero or less leaves
// the field as it was.
std::function<int(QWidget*)>& TIncluirPacote::EscolheMedico()
{
    static std::function<int(QWidget*)> f;
    return f;
}

TIncluirPacote::TIncluirPacote(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    using namespace WS_UNIDADE;
    setObjectName(QStringLiteral("IncluirPacote"));
    setWindowTitle(QStringLiteral("Inclusão de Pacote"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    w_Pacote = caixa(this, "w_Pacote");
    w_Pacote->setMaxLength(6);
    w_Pacote->setValidator(nullptr);
    w_NomePacote = caixa(this, "w_NomePacote", true);
    auto* linhaPacote = new QHBoxLayout;
    linhaPacote->addWidget(w_Pacote);
    linhaPacote->addWidget(w_NomePacote, 1);
    f->addRow(QStringLiteral("Codigo do Pacote"), linhaPacote);
    w_Quantidade = new QSpinBox(this);
    w_Quantidade->setObjectName(QStringLiteral("w_Quantidade"));
    // Zero is inside the range on purpose of the check in w_QuantidadeChange: it can be entered,
    // is reported there and is put back to 1.
    w_Quantidade->setRange(0, 9999);
    w_Quantidade->setValue(1);
    f->addRow(QStringLiteral("Quantidade"), w_Quantidade);
    LabelData = new QLabel(QStringLiteral("Data"), this);
    w_Data = new QDateEdit(QDate::currentDate(), this);
    w_Data->setObjectName(QStringLiteral("w_Data"));
    w_Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(LabelData, w_Data);
    LabelMedico = new QLabel(QStringLiteral("Redoda"), this);
    w_Medico = caixa(this, "w_Medico");
    w_NomeMedico = caixa(this, "w_NomeMedico", true);
    auto* linhaMedico = new QHBoxLayout;
    linhaMedico->addWidget(w_Medico);
    linhaMedico->addWidget(w_NomeMedico, 1);
    f->addRow(LabelMedico, linhaMedico);
    raiz->addLayout(f);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Fim"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    w_Mensagem = new QLabel(this);
    w_Mensagem->setObjectName(QStringLiteral("w_Mensagem"));
    raiz->addWidget(w_Mensagem);

    // Focus hints, exit checks, F1 and Enter all depend on this filter; an input left out of the
    // list gets none of them.
    for (QWidget* w : std::initializer_list<QWidget*>{w_Pacote, w_Medico, w_Quantidade, w_Data})
        w->installEventFilter(this);
    ui::connect(w_Quantidade, &QSpinBox::valueChanged, this, [this] { w_QuantidadeChange(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TIncluirPacote::FormCreate()
{
    QString v;
    BuscaParametro(QStringLiteral("consensapacote"), v);
    // The duplicate question is on by default: just the exact value "N" turns it off, and an empty
    // parameter keeps it.
    consensapacote = v != QLatin1String("N");
}

void TIncluirPacote::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded([this] { FormShow(); });
}

// Each showing starts with an empty package, while the quantity, date and professional of the last
// use are kept.
void TIncluirPacote::FormShow()
{
    w_Pacote->clear();
    w_NomePacote->clear();
    w_Pacote->setFocus();
}

bool TIncluirPacote::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == w_Pacote)
            w_PacoteEnter();
        else if (o == w_Medico)
            w_MedicoEnter();
    } else if (e->type() == QEvent::FocusOut) {
        // The exit checks query the database and can open a warning, so unlike the enter hints
        // they run under the guard. Their result is ignored here; a refused value has already sent
        // the focus back to its field.
        if (o == w_Pacote)
            ui::guarded([this] { w_PacoteExit(); });
        else if (o == w_Medico)
            ui::guarded([this] { w_MedicoExit(); });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter acts as Tab in the filtered inputs. Consuming the key keeps it from reaching
            // the default button, which would post the package halfway through the typing.
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_F1) {
            // F1 is consumed only when a chooser is installed for the field that has the focus; in
            // the quantity and date fields it goes on to the base class.
            if (o == w_Pacote && EscolheKit()) {
                if (const int kit = EscolheKit()(this, LancamentoKit, ConvenioKit); kit > 0)
                    w_Pacote->setText(QString::number(kit));
                return true;
            }
            if (o == w_Medico && EscolheMedico()) {
                if (const int m = EscolheMedico()(this); m > 0)
                    w_Medico->setText(QString::number(m));
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TIncluirPacote::w_PacoteEnter()
{
    w_Mensagem->setText(QStringLiteral("Tecle F1 para Exibir a lista de Pacotes por ordem Alfabetica"));
}

void TIncluirPacote::w_MedicoEnter()
{
    w_Mensagem->setText(QStringLiteral("Tecle F1 para Exibir a lista de Profissionais por ordem Alfabetica"));
}

bool TIncluirPacote::w_PacoteExit()
{
    w_Mensagem->clear();
    const QString numero = w_Pacote->text().trimmed();
    // An empty field passes, so the user can move elsewhere without choosing a package.
    if (numero.isEmpty())
        return true;
    // The kit is read with plan 0 here, because only its existence, status and name are wanted;
    // LancaPacote reads it again with the attendance's plan. Text that is no number becomes 0
    // through toInt.
    const lancakit::Kit k = lancakit::LeKit(dados_, numero.toInt(), 0);
    if (!k.existe || k.ativo == QLatin1String("N")) {
        ui::Dialogs::warning(k.existe ? QStringLiteral("Pacote Inativo!") : QStringLiteral("Pacote não Cadastrado"));
        w_NomePacote->clear();
        w_Pacote->setFocus();
        return false;
    }
    w_NomePacote->setText(k.nome);
    return true;
}

// Checks the professional in two steps: the record must exist and not be inactive, then no
// restriction may match the attendance's plan and type. False means refused, with a warning shown
// and the focus returned.
bool TIncluirPacote::w_MedicoExit()
{
    w_Mensagem->clear();
    const QString codigo = w_Medico->text().trimmed();
    if (codigo.isEmpty())
        return true;
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement st(*c.Fatura, c.TransFatura);
    st.setSql(QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    st.param(QStringLiteral("A_MEDICOS")).setValue(codigo.toInt());
    st.execute();
    if (!st.next()) {
        ui::Dialogs::warning(QStringLiteral("Profissional não Cadastrado"));
        w_NomeMedico->clear();
        w_Medico->setFocus();
        return false;
    }
    // Both columns are copied before the close, since the same statement is used again for the
    // restrictions below.
    const QString nome = st.value(0).toString();
    const bool inativo = st.value(1).toString().trimmed() == QLatin1String("N");
    st.close();
    if (inativo) {
        ui::Dialogs::warning(QStringLiteral("Profissional encontra-se Inativo, \rnão posso utilizar para pacote"));
        w_Medico->setFocus();
        return false;
    }
    w_NomeMedico->setText(nome);
    db::DataSet& cps1 = *dados_.CPS1;
    // Without a current attendance there is no plan or type to test against, so the professional
    // is accepted on the first step alone.
    if (!cps1.active() || cps1.isEmpty())
        return true;
    st.setSql(QStringLiteral("SELECT TIPO FROM MEDICOREST WHERE A_MEDICOS = :A_MEDICOS AND CONVENIO = :CONVENIO"));
    st.param(QStringLiteral("A_MEDICOS")).setValue(codigo.toInt());
    st.param(QStringLiteral("CONVENIO")).setValue(cps1.field(QStringLiteral("CONVENIO")).value());
    st.execute();
    // Every restriction of the professional for the plan counts, not only the first.
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    bool restrito = false;
    // A null TIPO restricts nothing. For an attendance of type 1, rows with 2 and 1 refuse the
    // professional, and rows with 2 and null let him pass.
    while (st.next())
        restrito = restrito || (!st.value(0).isNull() && st.value(0).toInt() == tipo);
    if (restrito) {
        ui::Dialogs::warning(QStringLiteral("Profissional não pode realizar esse tipo de atendimento nesse Convênio"));
        w_Medico->setFocus();
        return false;
    }
    return true;
}

void TIncluirPacote::w_QuantidadeChange()
{
    if (w_Quantidade->value() <= 0) {
        ui::Dialogs::warning(QStringLiteral("Não pode ser inferior a 1"));
        // Setting 1 emits valueChanged again; that nested call finds a valid value and ends there,
        // so the warning appears once.
        w_Quantidade->setValue(1);
    }
}

void TIncluirPacote::BitBtn1Click()
{
    const QString numero = w_Pacote->text().trimmed();
    if (numero.isEmpty()) {
        w_Pacote->clear();
        w_NomePacote->clear();
        w_Pacote->setFocus();
        return;
    }
    // A typed 0 is the keyboard way to finish and does the same as Fim.
    if (numero == QLatin1String("0")) {
        BitBtn2Click();
        return;
    }
    const lancakit::Kit k = lancakit::LeKit(dados_, numero.toInt(), 0);
    if (!k.existe) {
        ui::Dialogs::warning(QStringLiteral("Pacote não Cadastrado"));
        w_NomePacote->clear();
        w_Pacote->setFocus();
        return;
    }
    w_NomePacote->setText(k.nome);
    LancaPacote();
    // Only the package is emptied, so several packages can be entered in a row for one
    // professional, date and quantity.
    w_Pacote->clear();
    w_NomePacote->clear();
    w_Pacote->setFocus();
}

void TIncluirPacote::BitBtn2Click()
{
    // A row of CPS2 still being edited or inserted is posted before the window closes, so it is
    // not left pending in the shared dataset.
    if (dados_.CPS2->active() && dados_.CPS2->state() != db::State::Browse)
        dados_.CPS2->post();
    accept();
}

// Gives the attendance its main procedure when it has none. Once PRINCIPAL is filled later calls
// return at once, so in a package with several procedures the first one to get here wins.
void TIncluirPacote::atualizacps1vazio(const QString& grupo, const QString& codigo)
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty() || !cps1.field(QStringLiteral("PRINCIPAL")).asString().trimmed().isEmpty())
        return;
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    // An empty group means the caller has none to give, and the stored GRUPOSUS is kept.
    if (!grupo.isEmpty())
        cps1.field(QStringLiteral("GRUPOSUS")).setValue(grupo);
    cps1.field(QStringLiteral("PRINCIPAL")).setValue(codigo);
    cps1.post();
}

void TIncluirPacote::LancaPacote()
{
    using namespace WS_UNIDADE;
    const QString numero = w_Pacote->text().trimmed();
    const int quantidade = w_Quantidade->value();
    const QString medicoTexto = w_Medico->text().trimmed();
    // Checked before anything is opened or written, so an incomplete form leaves the account
    // unchanged.
    if (quantidade <= 0 || medicoTexto.isEmpty() || numero.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Pacote não incluido\rFavor Completar os Dados"));
        return;
    }
    db::DataSet& cps1 = *dados_.CPS1;
    const int pacote = numero.toInt();
    const int medico = medicoTexto.toInt();
    const int convenio = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const QDateTime data(w_Data->date(), QTime(0, 0));
    // This time the kit is read with the attendance's plan, which also selects the price table and
    // the extras used further down.
    const lancakit::Kit kit = lancakit::LeKit(dados_, pacote, convenio);
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(dados_, convenio);
    if (!dados_.CPS2->active())
        dados_.CPS2->open();
    const TDados::Conexoes& c = dados_.conexoes();
    // Created after the checks and before the first row; both ways out below call conclui(), and a
    // new early return must do so too.
    lancakit::Lancamento lancamento(dados_);

    // One procedure row: the optional question, the item, the duplicate check.
    auto procedimento = [&](const QString& codigo, const QString& codigoPergunta, const lancakit::Linha& l,
                            QVariantMap colunas) {
        // "O" marks an optional item, asked for one by one. The question shows the kit's own code,
        // which for a translated procedure differs from the code that is posted.
        if (l.cobrar == QLatin1String("O") &&
            !ui::Dialogs::ask(QStringLiteral("Deseja Lançar o item de código ") + codigoPergunta +
                                  QStringLiteral(" na conta"),
                              ui::Information))
            return;
        lancakit::LinhaDoKit(dados_, codigo, QStringLiteral("Codigo "), [&] {
            colunas.insert(QStringLiteral("DATA"), data);
            if (lancakit::CobrarProprio(l.cobrar))
                colunas.insert(QStringLiteral("COBRAR"), l.cobrar);
            // Counted before the new row is made, so that the row cannot count itself. With
            // consensapacote off the query is skipped and the row is posted without a question.
            const bool jaNaConta =
                consensapacote &&
                db::scalar(*c.Fatura,
                           QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A"),
                           {{QStringLiteral("C"), codigocps}, {QStringLiteral("A"), codigo}}, c.TransFatura)
                        .toInt() > 0;
            // The kit's quantity is per package: 2 in the kit with 3 packages gives 6. The row
            // stays unposted until the duplicate check below decides.
            lancakit::NovoProcedimento(dados_, codigo, l.quantidade * quantidade, colunas, medico);
            db::DataSet& cps2 = *dados_.CPS2;
            if (!jaNaConta) {
                cps2.post();
                return;
            }
            QString nome = cps2.field(QStringLiteral("NOMEPROCEDIMENTO")).asString();
            // The service's name is looked up only when the new row brought none, so that the
            // question can still name the procedure.
            if (nome.isEmpty())
                nome = db::scalar(*c.Fatura, QStringLiteral("SELECT A_NOME FROM SERVICOS WHERE CODIGOSERV = :S"),
                                  {{QStringLiteral("S"), cps2.field(QStringLiteral("CODIGOSERV")).value()}},
                                  c.TransFatura)
                           .toString();
            const bool novamente = ui::Dialogs::ask(QStringLiteral("Procedimento ") + nome +
                                                        QStringLiteral(" já está na conta?\rDeseja lançar novamente?"),
                                                    ui::Warning);
            // The quantity must be read before the cancel, which discards the new row that holds
            // it.
            const int mais = cps2.field(QStringLiteral("QUANTIDADE")).asInteger();
            cps2.cancel();
            if (!novamente)
                return;
            if (cps2.locate(QStringLiteral("CODIGOAMB"), codigo)) {
                cps2.edit();
                // A repeated procedure is added to the row already there instead of getting a
                // second one: 4 on the account and 6 new make 10.
                cps2.field(QStringLiteral("QUANTIDADE")).setValue(cps2.field(QStringLiteral("QUANTIDADE")).asInteger() + mais);
                cps2.post();
            }
        });
    };

    // Translated procedures.
    for (const lancakit::Linha& l : kit.pacote5) {
        const QString codigo = lancakit::CodigoTraduzido(dados_, l, tabela, RotinaPacote::DialogoPacote, numero);
        // A procedure for which no code comes back is skipped without a row.
        if (codigo.isEmpty())
            continue;
        lancakit::LinhaDoKit(dados_, codigo, QStringLiteral("Codigo "), [&] { atualizacps1vazio({}, codigo); });
        procedimento(codigo, l.codigo, l, {});
    }
    // The plan's own procedures, then those of every plan.
    for (const lancakit::Linha& l : kit.pacote3) {
        // Unlike the other two groups, these rows carry a group of their own, which goes to the
        // attendance together with the code.
        lancakit::LinhaDoKit(dados_, l.codigo, QStringLiteral("Codigo "), [&] { atualizacps1vazio(l.grupo, l.codigo); });
        QVariantMap colunas;
        // Group and degree go into the map only when the kit gives them, so an empty text is not
        // handed over as a column value.
        if (!l.grupo.isEmpty())
            colunas.insert(QStringLiteral("GRUPOSUS"), l.grupo);
        if (!l.grau.isEmpty())
            colunas.insert(QStringLiteral("GRAUPARTICIPACAO"), l.grau);
        // Tests the group of the kit as a whole, not that of the row, so every procedure of this
        // loop gets the same specialty.
        if (kit.grupo == QStringLiteral("Laboratório"))
            colunas.insert(QStringLiteral("ESPECIALIDADE"), QStringLiteral("14"));
        procedimento(l.codigo, l.codigo, l, colunas);
    }
    for (const lancakit::Linha& l : kit.pacote4) {
        lancakit::LinhaDoKit(dados_, l.codigo, QStringLiteral("Codigo "), [&] { atualizacps1vazio({}, l.codigo); });
        procedimento(l.codigo, l.codigo, l, {});
    }

    // Materials, with the plan's extras.
    if (!dados_.CPS3->active())
        dados_.CPS3->open();
    // A kit that may not post materials ends here with its procedures kept, and the launch still
    // has to be concluded.
    if (!lancakit::MateriaisPermitidos(kit)) {
        lancamento.conclui();
        return;
    }
    // A local list that the loop below uses up: an extra applied to a kit product is erased, so
    // the last loop does not post it a second time.
    QList<lancakit::Extra> extras = lancakit::Extras(dados_, pacote, convenio);
    for (const lancakit::Linha& l : kit.pacote2) {
        const QString produto = QString::number(l.codigomm);
        if (l.cobrar == QLatin1String("O") &&
            !ui::Dialogs::ask(QStringLiteral("Deseja Lançar o item de código ") + produto + QStringLiteral(" na conta"),
                              ui::Information))
            continue;
        int ajuste = 0;
        bool primeiro = true;
        for (auto it = extras.begin(); it != extras.end();) {
            if (it->codigomm != l.codigomm) {
                ++it;
                continue;
            }
            // Only the first extra of a product sets the adjustment; further ones for the same
            // product are erased without effect.
            if (primeiro)
                ajuste = it->tipo == QLatin1String("-") ? -it->quantidade : it->quantidade;
            primeiro = false;
            // erase returns the element after the removed one, so the iterator is advanced here or
            // by the ++ above, not by both.
            it = extras.erase(it);
        }
        const int n = l.quantidade + ajuste;
        // A kit quantity of 5 with an extra "-" of 2 leaves 3, posted as 6 for two packages; 1
        // with "-" 1 leaves 0 and posts nothing.
        if (n <= 0)
            continue;
        lancakit::LinhaDoKit(dados_, produto, QStringLiteral("Codigo Mat/Med "), [&] {
            lancakit::LancaMaterial(dados_, pacote, data, l.codigomm, quantidade * n,
                                    lancakit::CobrarProprio(l.cobrar) ? l.cobrar : QString());
        });
    }
    // Products the plan adds; one the plan takes off that the kit lacks is nothing to post.
    for (const lancakit::Extra& e : extras) {
        if (e.tipo == QLatin1String("-"))
            continue;
        lancakit::LinhaDoKit(dados_, QString::number(e.codigomm), QStringLiteral("Codigo Mat/Med "), [&] {
            lancakit::LancaMaterial(dados_, pacote, data, e.codigomm, e.quantidade, QStringLiteral("S"));
        });
    }
    // The normal end, reached once the materials and the remaining extras have been gone through.
    lancamento.conclui();
}
