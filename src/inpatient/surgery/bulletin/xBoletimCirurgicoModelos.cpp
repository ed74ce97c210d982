// Templates: keeping the current bulletin as one, the template menu of "Incluir" and the
// generation of a new bulletin from a template.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xIncNota.h"
#include "inpatient/surgery/bulletin/xNotaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Holds plain copies of the two columns, so the menu entries can keep it after the query is gone.
struct Modelo {
    QString titulo;
    int nota;
};

QList<Modelo> LeModelos(int profissional)
{
    // Starts as "S", so the list is limited to the professional unless the parameter lookup puts
    // another value here.
    QString porProfissional = QStringLiteral("S");
    BuscaParametro(QStringLiteral("PadraoPrescricao"), porProfissional);
    const bool filtra = porProfissional.trimmed() == QLatin1String("S");
    db::DataSet q(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Without the filter the middle line is empty and the statement has no parameter, which is why
    // the parameter is set below under the same condition.
    q.sql().setLines({QStringLiteral("SELECT TITULO, NOTA FROM NOTAMODELO"),
                      filtra ? QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS") : QString(),
                      QStringLiteral("ORDER BY TITULO")});
    if (filtra)
        q.param(QStringLiteral("A_MEDICOS")).setValue(profissional);
    q.open();
    QList<Modelo> modelos;
    for (q.first(); !q.eof(); q.next())
        modelos.append({q.field(QStringLiteral("TITULO")).asString(), q.field(QStringLiteral("NOTA")).asInteger()});
    return modelos;
}

}  // namespace WS_UNIDADE
}  // namespace

void TBoletimCirurgico::w_NovoModeloClick()
{
    if (NotaSala1->isEmpty())
        return;
    // The dialog is created on first use and kept. The bulletin number must therefore be handed
    // over on each click, or the dialog would work with the previous one.
    if (!NotaModelo)
        NotaModelo = std::make_unique<TNotaModelo>(this);
    NotaModelo->w_Prescricao = NotaSala1->field(QStringLiteral("NUMERO")).asInteger();
    ui::Modal::exec(*NotaModelo);
}

// Returns nullptr when there are no templates. In that case este1Click has already been called, so
// the caller has no menu to show and nothing more to start.
QMenu* TBoletimCirurgico::MenuModelos()
{
    const QList<WS_UNIDADE::Modelo> modelos = WS_UNIDADE::LeModelos(ProfissionalDoUsuario());
    if (modelos.isEmpty()) {
        este1Click();
        return nullptr;
    }
    if (!PopupModelos)
        PopupModelos = new QMenu(this);
    // The menu object is reused between calls. Clearing it deletes the actions it owns together
    // with their connections, so templates do not pile up and the list matches what was just read.
    PopupModelos->clear();
    QAction* limpo = PopupModelos->addAction(QStringLiteral("Boletim Limpo"));
    QFont negrito = limpo->font();
    negrito.setBold(true);
    limpo->setFont(negrito);
    PopupModelos->setDefaultAction(limpo);
    connect(limpo, &QAction::triggered, this, [this] { este1Click(); });
    PopupModelos->addSeparator();
    for (const WS_UNIDADE::Modelo& m : modelos) {
        QAction* a = PopupModelos->addAction(m.titulo);
        a->setToolTip(QString::number(m.nota));
        // The template is captured by value because the list is local and gone by the time the
        // user picks an entry.
        connect(a, &QAction::triggered, this, [this, m] { Modelo1Click(m.nota, m.titulo); });
    }
    return PopupModelos;
}

void TBoletimCirurgico::Modelo1Click(int notaModelo, const QString& titulo)
{
    // The callback is attached once, with the dialog. It lets the dialog run GeraDoModelo with the
    // template number and the attendance and receive whether the copy succeeded.
    if (!IncNotaMed) {
        IncNotaMed = std::make_unique<TIncNotaMed>(this);
        IncNotaMed->Gera = [this](int nota, int codigocps) { return GeraDoModelo(nota, codigocps); };
    }
    // All four fields are set again on every call, since the kept dialog would otherwise show the
    // previous template or patient. The displayed patient is only the starting value.
    IncNotaMed->w_Prescricao->setText(QString::number(notaModelo));
    IncNotaMed->w_Modelo->setText(titulo);
    IncNotaMed->w_NomePac->clear();
    IncNotaMed->w_Paciente->setText(QString::number(pacienteatual_));
    ui::Modal::exec(*IncNotaMed);
}

// One transaction of its own: the copy, its attendance and billing kind and the surgeon
// are stored together or not at all, and the shared transaction of the desks is never
// rolled back for it.
bool TBoletimCirurgico::GeraDoModelo(int notaModelo, int codigocps)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction trans(banco);
    int novo = 0;
    try {
        trans.start();
        const QVariant indice = db::scalar(banco, QStringLiteral("SELECT INDICE FROM COPIANOTA( :NUMERO, :USUARIO )"),
                                           {{QStringLiteral("NUMERO"), notaModelo},
                                            {QStringLiteral("USUARIO"), Dados->UsuarioLogado()}},
                                           &trans);
        // A null or zero number means the procedure made no copy. Stopping here keeps the updates
        // below from running against bulletin 0.
        if (indice.isNull() || indice.toInt() == 0)
            throw db::DataError(QStringLiteral("COPIANOTA"));
        novo = indice.toInt();
        db::exec(banco, QStringLiteral("UPDATE NOTASALA1 SET CODIGOINT = :C, TIPOCOBRANCA = 'H' WHERE NUMERO = :N"),
                 {{QStringLiteral("C"), codigocps}, {QStringLiteral("N"), novo}}, &trans);
        const int profissional = ProfissionalDoUsuario();
        const int cirurgiao =
            db::scalar(banco, QStringLiteral("SELECT CIRURGIAO FROM NOTASALA1 WHERE NUMERO = :N"),
                       {{QStringLiteral("N"), novo}}, &trans)
                .toInt();
        // The copy gets the user's own professional as surgeon. If the copied surgeon is 7 and the
        // user is professional 12, it becomes 12; a user without a professional gives 0 and the 7
        // stays.
        if (profissional != 0 && cirurgiao != profissional) {
            QVariantMap valores{{QStringLiteral("M"), profissional}, {QStringLiteral("N"), novo}};
            QString sql = QStringLiteral("UPDATE NOTASALA1 SET CIRURGIAO = :M");
            // The start time is renewed only together with the surgeon; a copy that already
            // carries the right surgeon keeps the INICIOCIR that COPIANOTA gave it.
            if (ExigeInicioCirurgia()) {
                sql += QStringLiteral(", INICIOCIR = :I");
                valores.insert(QStringLiteral("I"), Agora());
            }
            db::exec(banco, sql + QStringLiteral(" WHERE NUMERO = :N"), valores, &trans);
        }
        trans.commit();
    } catch (const std::exception&) {
        // The failure may come from start itself, when there is nothing to roll back.
        if (trans.active())
            trans.rollback();
        ui::Dialogs::error(QStringLiteral("Ocorreu um erro na geração do Boletim cirurgico baseado no Modelo"));
        Carrega(pacienteatual_);
        return false;
    }
    // The copy was stored through another transaction. The shared one is committed before the
    // reload, as under snapshot isolation an older transaction would not see the new row.
    Dados->conexoes().TransFatura->commitWork();
    Carrega(pacienteatual_);
    NotaSala1->locate(QStringLiteral("NUMERO"), novo);
    ui::Dialogs::information(QString::fromUtf8("Cópia Realizada com sucesso da Nota Cirurgica.\rProntuário ") +
                             QString::number(codigocps));
    return true;
}
