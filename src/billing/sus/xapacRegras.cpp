// The APAC registry's rules: the declared fields with their checks and computed names,
// the new APAC's defaults, the change stamp, the observation rule, the go-to by number,
// the patient's list, "Limpar", the principal CID by procedure and the prints.
#include <QDateTime>
#include <QTabWidget>

#include "billing/sus/xFicha_AtendAPAC1.h"
#include "billing/sus/xFicha_AtendAPAC2.h"
#include "billing/sus/xLaudosAIH.h"
#include "billing/sus/xapac.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>

namespace {
namespace WS_UNIDADE {

// The procedures whose APAC needs its justification.
const QStringList kComObservacao = {QStringLiteral("0206010010"), QStringLiteral("0206030053"),
                                    QStringLiteral("0207010013"), QStringLiteral("0207030057")};

QString digitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// The catalogue name of a ten-digit code (group and catalogue code); `achou` whether a row exists.
QString nomeCatalogo(const QString& codigo, bool* achou)
{
    // The code is split to match the table's two columns: "0206010010" is searched as GRUPOSUS
    // "02" and A_CODAMB "06010010".
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 SUBSTRING(A_NOME FROM 1 FOR 400) AS NOME FROM SERVICOS "
                       "WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB"),
        {{QStringLiteral("GRUPOSUS"), codigo.left(2)}, {QStringLiteral("A_CODAMB"), codigo.mid(2, 8)}});
    // The flag tells a missing row from a row whose name is blank, since both return an empty
    // string. Callers that need only the name pass nullptr.
    if (achou)
        *achou = !r.isEmpty();
    return r.value(QStringLiteral("NOME")).toString();
}

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

// Handlers attached here capture the form, so it must outlive their use by the dataset. A field
// has to be added before field() can look it up, which is why the dates come first: DATA and,
// further down, DATAINICIOTRATAMENTO are then made required.
void TCad_APAC::defineCampos(db::DataSet& ds)
{
    using db::FieldKind;
    using db::FieldType;
    for (const char* c : {"DATA", "VALIDADE", "DATADIAG", "DATATRATAMENTO1", "DATATRATAMENTO2", "DATATRATAMENTO3",
                          "DATAINICIOTRATAMENTO"})
        ds.addField(QString::fromLatin1(c), FieldType::Date).displayFormat = QStringLiteral("dd/mm/yyyy");
    ds.field(QStringLiteral("DATA")).required = true;
    // Slot 1 is the principal procedure. The limit of six is repeated in beforePost and in
    // calcula, so the three loops must change together.
    for (int i = 1; i <= 6; ++i) {
        db::Field& p = ds.addField(QStringLiteral("PROCED%1").arg(i), FieldType::String, 10);
        p.onValidate = [this](db::Field& f) { validaProcedimento(f); };
        // Edited as dd.dd.dd.ddd-d, stored as its digits.
        p.onSetText = [](db::Field& f, const QString& texto) {
            const QString d = WS_UNIDADE::digitos(texto);
            // Text without digits is stored as null, not as an empty string, so clearing the mask
            // empties the field.
            f.setValue(d.isEmpty() ? QVariant() : QVariant(d));
        };
        ds.addField(QStringLiteral("NOMEPROCED%1").arg(i), FieldType::String, 400, FieldKind::Calculated);
    }
    ds.field(QStringLiteral("PROCED1")).required = true;
    ds.field(QStringLiteral("PROCED1")).onChange = [this](db::Field&) { AplicaCidProcedimento(); };
    ds.addField(QStringLiteral("QTDE1"), FieldType::SmallInt).required = true;
    ds.addField(QStringLiteral("CID"), FieldType::String, 4).required = true;
    ds.addField(QStringLiteral("PROFISSIONAL"), FieldType::Integer).onValidate = [this](db::Field& f) {
        validaProfissional(f);
    };
    // The name only accompanies PROFISSIONAL, and validaProfissional refreshes it, so it is kept
    // out of the record's update.
    ds.addField(QStringLiteral("MEDICO"), FieldType::String, 100).providerInUpdate = false;
    ds.addField(QStringLiteral("NOMECID"), FieldType::String, 200, FieldKind::Calculated);
    // The parameter is read when the fields are defined. Only with "S" does ESQUEMA get its
    // definition here and, with the treatment's start date, become mandatory.
    if (laudoaih::parametro("InstAPACEsquemaObrigatorio") == QLatin1String("S")) {
        ds.addField(QStringLiteral("ESQUEMA"), FieldType::String, 30).required = true;
        ds.field(QStringLiteral("DATAINICIOTRATAMENTO")).required = true;
    }
    ds.onCalcFields = [this](db::DataSet& d) { calcula(d); };
    ds.onNewRecord = [this](db::DataSet& d) {
        // In this order: each default passes the field checks, so a principal procedure the
        // catalogue lacks is refused here and the professional is not reached.
        const QDateTime agora = QDateTime::currentDateTime();
        // DATA and DATA1 come from one reading of the clock, so they cannot fall on different days
        // around midnight.
        d.field(QStringLiteral("DATA")).setValue(agora.date());
        d.field(QStringLiteral("DATA1")).setValue(agora);
        d.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
        d.field(QStringLiteral("QTDE1")).setValue(1);
        d.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        d.field(QStringLiteral("IP")).setValue(IPLocal);
        d.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma);
        const QVariantMap cps = impint::linha(
            QStringLiteral("SELECT A_CID, GRUPOSUS, PRINCIPAL FROM CPS1 WHERE CODIGOCPS = :C"), {{QStringLiteral("C"), CodigoCPS}});
        const QString cid = cps.value(QStringLiteral("A_CID")).toString().trimmed();
        // Cut to the field's four characters. With no CID in CPS1 the field stays empty, and being
        // required it is left for the user to fill.
        if (!cid.isEmpty())
            d.field(QStringLiteral("CID")).setValue(cid.left(4));
        // A refused default has shown its message; the new row stays, without the rest.
        try {
            // PRINCIPAL holds the code without its group, so the two are joined: "02" and
            // "06010010" give "0206010010", the ten-digit form validaProcedimento looks up.
            const QString principal = cps.value(QStringLiteral("PRINCIPAL")).toString().trimmed();
            if (!principal.isEmpty())
                d.field(QStringLiteral("PROCED1"))
                    .setValue(cps.value(QStringLiteral("GRUPOSUS")).toString().trimmed() + principal);
            const QString medico = Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                                       ? Dados->Vendedor->field(QStringLiteral("MEDICO")).asString().trimmed()
                                       : QString();
            if (!medico.isEmpty())
                d.field(QStringLiteral("PROFISSIONAL")).setValue(medico.toInt());
        } catch (const db::Abort&) {
        }
    };
    // The stamp is taken when editing starts, not when the record is posted. USER1, DATA1, IP and
    // VERSAO keep the values given at creation.
    ds.afterEdit = [](db::DataSet& d) {
        d.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        d.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
        d.field(QStringLiteral("IP1")).setValue(IPLocal);
        d.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma);
    };
    // Any text in OBSERVACAO satisfies the rule, and blanks alone count as empty. Otherwise one
    // listed code in any of the six slots stops the post: 0206030053 in PROCED3 is enough. The
    // comparison is exact, which works because the fields store bare digits.
    ds.beforePost = [](db::DataSet& d) {
        if (!d.field(QStringLiteral("OBSERVACAO")).asString().trimmed().isEmpty())
            return;
        for (int i = 1; i <= 6; ++i)
            if (WS_UNIDADE::kComObservacao.contains(d.field(QStringLiteral("PROCED%1").arg(i)).asString().trimmed()))
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("Obrigatório preenchimento Campo OBSERVAÇÃO. O campo não "
                                                                "pode ser deixado em branco"));
    };
}

// Only the existence of the code matters here; its name is fetched separately by calcula. An empty
// slot passes, and the required flag of PROCED1 covers the principal one.
void TCad_APAC::validaProcedimento(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        return;
    bool achou = false;
    WS_UNIDADE::nomeCatalogo(codigo, &achou);
    if (!achou)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Procedimento não encontrado"));
}

void TCad_APAC::validaProfissional(db::Field& campo)
{
    if (campo.asString().trimmed().isEmpty())
        return;
    const laudoaih::Profissional p = laudoaih::profissionalPorChave(campo.value());
    if (!p.achou)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não encontrado"));
    // Reached only with a professional found, because refuse leaves by an exception, the db::Abort
    // that onNewRecord catches.
    campo.dataSet().field(QStringLiteral("MEDICO")).setValue(p.nome);
}

// Each calculation makes one catalogue query per filled slot, besides the CID's description, so
// empty slots skip theirs. A code missing from the catalogue shows a blank name and raises no
// message.
void TCad_APAC::calcula(db::DataSet& ds)
{
    for (int i = 1; i <= 6; ++i) {
        const QString codigo = ds.field(QStringLiteral("PROCED%1").arg(i)).asString().trimmed();
        ds.field(QStringLiteral("NOMEPROCED%1").arg(i)).setValue(codigo.isEmpty() ? QString()
                                                                                 : WS_UNIDADE::nomeCatalogo(codigo, nullptr));
    }
    ds.field(QStringLiteral("NOMECID")).setValue(laudoaih::descrCID(ds.field(QStringLiteral("CID")).asString().trimmed()));
}

void TCad_APAC::include()
{
    ui::EntryForm::include();
    // The base class may end without opening a new record, and the focus moves only when one is
    // really being inserted.
    if (APAC->state() != db::State::Insert)
        return;
    if (QWidget* p = Campos.value(QStringLiteral("PROCED1")))
        p->setFocus();
}

void TCad_APAC::confirm()
{
    if (!WS_UNIDADE::editando(*APAC))
        return;
    // Read before the base confirm, which changes the state. Afterwards Browse means the insert
    // was saved, and the cursor goes to the last row; if the post did not go through, the record
    // stays where it is for correction.
    const bool inclusao = APAC->state() == db::State::Insert;
    ui::EntryForm::confirm();
    if (inclusao && APAC->state() == db::State::Browse)
        APAC->last();
}

void TCad_APAC::BuscaNumero()
{
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto)
        return;
    bool ok = false;
    // Conversion also fails for numbers beyond the int range, such as 3000000000, which get the
    // same warning as letters. Zero and negatives are dropped silently below, leaving the current
    // record open.
    const int numero = texto->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::warning(QStringLiteral("'%1' não é um número válido").arg(texto->trimmed()));
        return;
    }
    if (numero <= 0)
        return;
    APAC->close();
    // Replaces the query's line at index 2, so the SQL must keep its WHERE clause there. The
    // parameter is set after the line that names it. The filter remains in the query for later
    // openings until that line is written again.
    APAC->sql().setLine(2, QStringLiteral("WHERE A.INDICE = :INDICE"));
    APAC->param(QStringLiteral("INDICE")).setValue(numero);
    APAC->open();
    if (APAC->isEmpty())
        ui::Dialogs::warning(QStringLiteral("Relatório de APAC não encontrado!"));
    PageControl->setCurrentWidget(TabCadastro);
}

// The list is by patient, not by admission: CODIGOPAC is first read from the CPS1 row of
// CodigoCPS. The dataset is closed first so that reopening runs with the new patient.
void TCad_APAC::CarregaLista()
{
    const QVariantMap cps = impint::linha(QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                                          {{QStringLiteral("C"), CodigoCPS}});
    ListaAPAC->close();
    ListaAPAC->param(QStringLiteral("CODIGOPAC")).setValue(cps.value(QStringLiteral("CODIGOPAC")));
    ListaAPAC->open();
}

void TCad_APAC::ListaDblClick()
{
    // Moves the cursor within the rows APAC already holds, without changing its query. The
    // registration tab opens even when the list is empty.
    if (ListaAPAC->active() && !ListaAPAC->isEmpty() && APAC->active())
        APAC->locate(QStringLiteral("INDICE"), ListaAPAC->field(QStringLiteral("INDICE")).value());
    PageControl->setCurrentWidget(TabCadastro);
}

// Clears just MOTIVOSAIDA and saves at once. The post passes through beforePost, so the
// observation rule can still refuse it.
void TCad_APAC::LimparClick()
{
    if (!APAC->active() || APAC->isEmpty())
        return;
    // A record already being edited or inserted is used as it stands, so the post below also saves
    // its other pending changes.
    if (APAC->state() == db::State::Browse)
        APAC->edit();
    APAC->field(QStringLiteral("MOTIVOSAIDA")).clear();
    APAC->post();
}

// Assigns no CID: it only decides whether BuscaCidPrincipal is shown. With an empty procedure the
// control keeps its current visibility.
void TCad_APAC::AplicaCidProcedimento()
{
    if (!CidPorProcedimento || !BuscaCidPrincipal)
        return;
    const QString codigo = APAC->field(QStringLiteral("PROCED1")).asString().trimmed();
    if (codigo.isEmpty())
        return;
    // Links are matched without the group, so 0206010010 is searched as "06010010". The join
    // ignores links whose CID is absent from the CID table.
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 C.CID10 FROM CIDPROC P JOIN CID C ON C.CID10 = P.CID10 WHERE P.CODIGOAMB = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo.mid(2, 8)}});
    BuscaCidPrincipal->setVisible(r.isEmpty());
}

// Returns 0 when there is nothing to print, including while a record is being edited or inserted:
// the print routines receive the number, not the values on screen.
int TCad_APAC::indiceAtual() const
{
    if (!APAC->active() || APAC->isEmpty() || APAC->state() != db::State::Browse)
        return 0;
    return APAC->field(QStringLiteral("INDICE")).asInteger();
}

void TCad_APAC::FrenteClick()
{
    const int indice = indiceAtual();
    if (!indice)
        return;
    // The APAC professional's signature, then initials: the first stored one is offered.
    QImage assinatura;
    const int medico = APAC->field(QStringLiteral("PROFISSIONAL")).asInteger();
    // Declining the signature continues to the initials, so the user may be asked twice. If
    // neither is stored or accepted, the image stays null and the front is printed with that.
    if (SGBD && SGBD->Imagens && medico > 0)
        for (const QString& nome : {kAssinaturaDigitalizada, kRubricaDigitalizada}) {
            const QImage img = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, nome);
            if (img.isNull())
                continue;
            if (ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico a APAC?"))) {
                assinatura = img;
                break;
            }
        }
    ImprimeAPACFrente(indice, false, assinatura);
}

void TCad_APAC::VersoClick()
{
    if (const int indice = indiceAtual())
        ImprimeAPACVerso(indice, false);
}
