// The complementary attendance in another plan and the copy of the ANS disease data from
// the patient's earlier attendance with the same diagnosis.
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QTime>

#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

namespace {
namespace WS_UNIDADE {

// The columns always copied, and those copied only into the same plan (each when set).
// The patient first: choosing a patient dates a new attendance today.
const char* const kSempre[] = {"CODIGOPAC", "CODIGOPLA", "A_DATAFAT", "A_HORA", "MEDRESP", "ESPECIALIDADE"};
// Blank source values are skipped for these, so they do not overwrite what the new record already
// holds; those of kSempre are assigned even when null.
const char* const kMesmoPlano[] = {"MATRICULA", "A_CID", "PLANO", "A_ULTPAGTO", "SOLCREMEB", "SOLDATA", "UFCREMEBSOL", "SOLESP1"};

// Runs a query in the TransFatura transaction and returns its first row, keyed by column name. An
// empty map means no row was found, which is how the callers test for absence. Key lookup is
// case-sensitive, so they ask for the names in upper case.
QVariantMap linha(const QString& sql, const QVariantMap& valores)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    QVariantMap r;
    if (st.next()) {
        const std::vector<db::ColumnInfo>& colunas = st.columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            r.insert(colunas[size_t(i)].name, st.value(i));
        st.close();
    }
    return r;
}

// Commits nothing itself: the caller holds a UnitOfWork around it and decides when the change is
// kept.
void executa(const QString& sql, const QVariantMap& valores)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
}

bool preenchido(const QVariant& v)
{
    // Text made only of spaces counts as unset, while a numeric 0 counts as set because its text
    // is "0".
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// A procedure code the plan bills: a catalogue row of its fee table or of its rate table.
bool existeNoConvenio(const QString& codigo, int convenio)
{
    // The join yields no row for an unknown plan, so that also answers false, just like a code
    // absent from both tables.
    return !linha(QStringLiteral("SELECT FIRST 1 S.CODIGOSERV FROM SERVICOS S "
                                 "INNER JOIN CONVENIO C ON (C.CONVENIO = :CONVENIO) "
                                 "WHERE S.A_CODAMB = :CODIGO AND (S.TABELA = C.TABHON OR S.TABELA = C.TABTAXA)"),
                  {{QStringLiteral("CONVENIO"), convenio}, {QStringLiteral("CODIGO"), codigo}})
                .isEmpty();
}

void cancelaSeEditando(db::DataSet& d)
{
    // Called from catch blocks, where the failure may have come before or after the post; a
    // dataset that is no longer inserting or editing is left alone.
    if (d.state() == db::State::Insert || d.state() == db::State::Edit)
        d.cancel();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::criaCopiaANS()
{
    // GrupoAns must already have its layout, as the button is added to it directly. The group is
    // the button's parent and so owns it.
    priv->sbCopiaDadosANS = new QPushButton(QStringLiteral("ANS"), priv->GrupoAns);
    priv->sbCopiaDadosANS->setObjectName(QStringLiteral("sbCopiaDadosANS"));
    priv->sbCopiaDadosANS->setToolTip(QStringLiteral("Copiar Dados da ANS do último atendimento"));
    priv->GrupoAns->layout()->addWidget(priv->sbCopiaDadosANS);
    ui::connect(priv->sbCopiaDadosANS, &QPushButton::clicked, this, [this] { sbCopiaDadosANSClick(); });
}

// Works in stages: the new header, then the first procedure item, then the flagged materials. Each
// stage, and each material, has its own unit of work, so stopping in a later one leaves the
// earlier ones stored. Items are moved, not copied: every insertion is paired with a deletion from
// the source.
void TCad_CPS::SpeedButton52Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Criar CPS para convênio"), QStringLiteral("Convênio"));
    if (resposta.trimmed().isEmpty())
        return;
    bool numero = false;
    const int plano = resposta.trimmed().toInt(&numero);
    // A failed toInt leaves plano at 0 and numero is not tested again, so the rest of the method
    // counts on refuse not returning.
    if (!numero)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'") + resposta + QStringLiteral("' não é um número inteiro válido"));
    db::DataSet& cps = *d.CPS1;
    for (db::DataSet* itens : {d.CPS2, d.CPS3})
        if (!itens->active())
            itens->open();
    // Inpatient stays are never split.
    const int tipo = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo == 3 || tipo == 9)
        return;
    // Taken before the append below, which moves the dataset off the source record; all later
    // reads and deletions of source rows use this key.
    const int origem = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Read as a separate map, so the source values stay at hand while the same dataset is filling
    // the new record.
    const QVariantMap fonte =
        u::linha(QStringLiteral("SELECT * FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"), {{QStringLiteral("CODIGOCPS"), origem}});
    if (fonte.isEmpty())
        return;
    // Typing the source's own plan number is accepted: with source plan 5 and answer 5, the
    // kMesmoPlano columns are copied as well.
    const bool mesmoPlano = fonte.value(QStringLiteral("CONVENIO")).toInt() == plano;
    if (d.Convenio) {
        if (!d.Convenio->active())
            d.Convenio->open();
        d.Convenio->locate(QStringLiteral("CONVENIO"), plano);
    }

    // The new header and its control note are kept together.
    int novo = 0;
    {
        db::UnitOfWork unidade(*d.conexoes().TransFatura);
        try {
            cps.append();
            cps.field(QStringLiteral("CONVENIO")).setValue(plano);
            // A_DATAFAT and A_HORA come after CODIGOPAC in the list, so the source's date and time
            // replace the ones set by choosing the patient.
            for (const char* c : u::kSempre)
                cps.field(QString::fromLatin1(c)).setValue(fonte.value(QString::fromLatin1(c)));
            // Copied whichever plan was chosen, but only when set.
            if (u::preenchido(fonte.value(QStringLiteral("A_VALIDADE"))))
                cps.field(QStringLiteral("A_VALIDADE")).setValue(fonte.value(QStringLiteral("A_VALIDADE")));
            if (mesmoPlano)
                for (const char* c : u::kMesmoPlano)
                    if (u::preenchido(fonte.value(QString::fromLatin1(c))))
                        cps.field(QString::fromLatin1(c)).setValue(fonte.value(QString::fromLatin1(c)));
            cps.field(QStringLiteral("CORONAVIRUS")).setAsString(QStringLiteral("N"));
            const QString principal = fonte.value(QStringLiteral("PRINCIPAL")).toString();
            // The source's main code is kept only if the new plan's tables hold it; a blank or
            // unmatched one becomes 17120012.
            cps.field(QStringLiteral("PRINCIPAL"))
                .setAsString(!principal.trimmed().isEmpty() && u::existeNoConvenio(principal, plano)
                                 ? principal
                                 : QStringLiteral("17120012"));
            cps.post();
            // Read only after the post, because the insert produces the key; the note and the
            // moved items are all tied to it.
            novo = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
            u::executa(QStringLiteral("INSERT INTO CPSCONTROLE (CODIGOCPS, DETALHE, AVISO, STATUS, DATA, USER1, DATA1) "
                                      "VALUES (:CODIGOCPS, :DETALHE, 'S', :STATUS, CURRENT_TIMESTAMP, :USUARIO, "
                                      "CURRENT_TIMESTAMP)"),
                       {{QStringLiteral("CODIGOCPS"), novo},
                        {QStringLiteral("DETALHE"), QStringLiteral("CPS complementar da CPS: ") + QString::number(origem)},
                        {QStringLiteral("STATUS"), QStringLiteral("Concluído")},
                        {QStringLiteral("USUARIO"), d.UsuarioLogado()}});
            unidade.commit();
        } catch (...) {
            // The unit is declared outside the try, so the half-filled record is cancelled while
            // the unit is still open; the rethrow then leaves without a commit.
            u::cancelaSeEditando(cps);
            throw;
        }
    }
    // The new attendance, by the key its insert produced.
    abreNaChave(novo);

    // The first procedure item of the source, by its order of posting.
    const QVariantMap item = u::linha(QStringLiteral("SELECT FIRST 1 * FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS ORDER BY INDICE"),
                                      {{QStringLiteral("CODIGOCPS"), origem}});
    // Only this one item is moved; any further procedures stay with the source. A source without
    // procedures goes straight on to the materials.
    if (!item.isEmpty()) {
        const QString codigo = item.value(QStringLiteral("CODIGOAMB")).toString();
        const QVariant indice = item.value(QStringLiteral("INDICE"));
        // Shared by both branches below. It names the item and its attendance, so only the row
        // just read can go.
        const QString apaga = QStringLiteral("DELETE FROM CPS2 WHERE INDICE = :INDICE AND CODIGOCPS2 = :CODIGOCPS");
        // A code the new plan knows is carried over directly; otherwise the user has to pick a
        // replacement.
        if (u::existeNoConvenio(codigo, plano)) {
            db::UnitOfWork unidade(*d.conexoes().TransFatura);
            QVariantMap v;
            for (const char* c : {"CODIGOAMB", "CODIGOSERV", "QUANTIDADE", "VALOR", "CODIGOAMB1", "A_MEDICOS", "A_CODMOE",
                                  "DHE", "GRAUPARTICIPACAO"})
                v.insert(QString::fromLatin1(c), item.value(QString::fromLatin1(c)));
            v.insert(QStringLiteral("CODIGOCPS2"), novo);
            // The item is dated now, not as in the source. DATA is today at midnight, and HORA
            // holds the time on 30 December 1899, the zero day of Delphi dates: 14:30 becomes
            // 1899-12-30 14:30.
            v.insert(QStringLiteral("DATA"), QDateTime(QDate::currentDate(), QTime(0, 0)));
            v.insert(QStringLiteral("HORA"), QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
            u::executa(QStringLiteral("INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, CODIGOSERV, QUANTIDADE, VALOR, CODIGOAMB1, "
                                      "A_MEDICOS, A_CODMOE, DHE, GRAUPARTICIPACAO, DATA, HORA, A_FILME, GLOSA, VIA, TECNICA, "
                                      "COBRAR) VALUES (:CODIGOCPS2, :CODIGOAMB, :CODIGOSERV, :QUANTIDADE, :VALOR, "
                                      ":CODIGOAMB1, :A_MEDICOS, :A_CODMOE, :DHE, :GRAUPARTICIPACAO, :DATA, :HORA, 0, 0, '0', "
                                      "'C', 'S')"),
                       v);
            // In the same unit as the insert, so the item cannot end up in both attendances or in
            // neither.
            u::executa(apaga, {{QStringLiteral("INDICE"), indice}, {QStringLiteral("CODIGOCPS"), origem}});
            unidade.commit();
            // The insert went round the dataset, so it is reopened to show the new row.
            d.CPS2->close();
            d.CPS2->open();
        } else {
            ui::Dialogs::error(QStringLiteral("O código do procedimento: ") + codigo +
                               QStringLiteral(" não existe no novo convênio favor informar o código correspondente"));
            TConsultaProc* busca = ConsultaProc ? ConsultaProc : CriaConsultaProc();
            // Giving up the search ends the whole method: the new header is already stored, the
            // source keeps its procedure, and the materials are not moved.
            if (busca->ShowModalParts() != 1) {
                ui::Dialogs::error(QStringLiteral("CPS complementar incompleta"));
                return;
            }
            const QString escolhido = busca->CodigoAMB();
            const int servico = busca->CodigoServ();
            // The replacement is stored, priced by the plan's rules, before the source item goes.
            db::DataSet& itens = *d.CPS2;
            db::UnitOfWork unidade(*d.conexoes().TransFatura);
            try {
                // If the dataset already has an item, the current one is changed instead of a
                // second being added.
                if (itens.isEmpty())
                    itens.append();
                else
                    itens.edit();
                // The link is filled in only when the dataset has not already set it.
                if (itens.field(QStringLiteral("CODIGOCPS2")).isNull())
                    itens.field(QStringLiteral("CODIGOCPS2")).setValue(novo);
                itens.field(QStringLiteral("CODIGOAMB")).setAsString(escolhido);
                itens.field(QStringLiteral("CODIGOSERV")).setValue(servico);
                // Only the code, the service and a missing link are set before this post, whereas
                // the direct copy also carries quantity and value.
                itens.post();
                u::executa(apaga, {{QStringLiteral("INDICE"), indice}, {QStringLiteral("CODIGOCPS"), origem}});
                unidade.commit();
            } catch (...) {
                u::cancelaSeEditando(itens);
                throw;
            }
        }
    }

    // The materials and drugs flagged for the complementary plan, one by one.
    db::Statement flagged(*d.conexoes().Fatura, d.conexoes().TransFatura);
    flagged.setSql(QStringLiteral("SELECT INDICE, CODIGOMM, QUANTIDADE FROM CPS3 WHERE CODIGOCPS = :CODIGOCPS AND "
                                  "COBRAR = 'B' ORDER BY INDICE"));
    flagged.param(QStringLiteral("CODIGOCPS")).setValue(origem);
    flagged.execute();
    // The rows are gathered before the loop starts, because the loop inserts into and deletes from
    // the table being read. Each entry holds INDICE, CODIGOMM and QUANTIDADE, at positions 0, 1
    // and 2.
    QList<QVariantList> materiais;
    while (flagged.next())
        materiais << QVariantList{flagged.value(0), flagged.value(1), flagged.value(2)};
    db::DataSet& mat = *d.CPS3;
    for (const QVariantList& m : materiais) {
        // One unit per material: if the second of three fails, the first stays moved, while the
        // second and third remain in the source, still flagged.
        db::UnitOfWork unidade(*d.conexoes().TransFatura);
        try {
            mat.append();
            if (mat.field(QStringLiteral("CODIGOCPS")).isNull())
                mat.field(QStringLiteral("CODIGOCPS")).setValue(novo);
            mat.field(QStringLiteral("CODIGOMM")).setValue(m.at(1));
            mat.field(QStringLiteral("QUANTIDADE")).setValue(m.at(2));
            mat.post();
            u::executa(QStringLiteral("DELETE FROM CPS3 WHERE INDICE = :INDICE AND CODIGOCPS = :CODIGOCPS"),
                       {{QStringLiteral("INDICE"), m.at(0)}, {QStringLiteral("CODIGOCPS"), origem}});
            unidade.commit();
        } catch (...) {
            u::cancelaSeEditando(mat);
            throw;
        }
    }
    // Also reached when the source had no procedure or no flagged materials, since neither is
    // required.
    ui::Dialogs::information(QStringLiteral("CPS complementar gerada com sucesso"));
}

void TCad_CPS::sbCopiaDadosANSClick()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *Dados->CPS1;
    const QString cid = cps.field(QStringLiteral("A_CID")).asString().trimmed();
    if (cid.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Atendimento atual está sem o CID.\rFavor informar o CID."));
    // The same list drives the completeness test and the copy; its names must also appear in the
    // query's columns, or the value comes back empty and is skipped.
    const char* const campos[] = {"TIPODOENCA", "INDICAACIDENTE", "TEMPODOENCA", "TEMPODOENCAUND"};
    bool todos = true;
    for (const char* c : campos)
        todos = todos && u::preenchido(cps.field(QString::fromLatin1(c)).value());
    // Nothing is asked when all four are filled; a single blank one is enough to go on.
    if (todos)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"), ui::Warning))
        return;
    // Takes the patient's most recent other attendance with this diagnosis; on equal dates the
    // higher key wins, so 135 is chosen over 120. Only TIPODOENCA has to be filled, so the other
    // three may come back blank.
    const QVariantMap anterior =
        u::linha(QStringLiteral("SELECT FIRST 1 TIPODOENCA, INDICAACIDENTE, TEMPODOENCA, TEMPODOENCAUND FROM CPS1 "
                                "WHERE CODIGOPAC = :CODIGOPAC AND A_CID = :A_CID AND CODIGOCPS <> :CODIGOCPS "
                                "AND TIPODOENCA IS NOT NULL AND TIPODOENCA <> '' ORDER BY A_DATAFAT DESC, CODIGOCPS DESC"),
                 {{QStringLiteral("CODIGOPAC"), cps.field(QStringLiteral("CODIGOPAC")).value()},
                  {QStringLiteral("A_CID"), cps.field(QStringLiteral("A_CID")).value()},
                  {QStringLiteral("CODIGOCPS"), cps.field(QStringLiteral("CODIGOCPS")).value()}});
    // Tested before the record is put into edit, so a failed search leaves its state unchanged.
    if (anterior.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Antendimento anterior não encontrado"));
        return;
    }
    // A record already being inserted or edited is used as it stands, and the post below stores
    // its pending changes too.
    if (cps.state() == db::State::Browse)
        cps.edit();
    for (const char* c : campos) {
        const QVariant v = anterior.value(QString::fromLatin1(c));
        // A blank found value leaves the current one alone, but a set one replaces it even if it
        // was filled: a TEMPODOENCA of 5 becomes 3 when the other attendance has 3.
        if (u::preenchido(v))
            cps.field(QString::fromLatin1(c)).setValue(v);
    }
    cps.post();
}
