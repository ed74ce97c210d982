/*
 * Prints the nursing diagnoses of one attendance. The constructor lays out the bands and installs
 * the hooks; data is read later, when the report's beforePrint hook reaches QuickRepBeforePrint.
 * That method loads the patient, the answer rows and their author from the database into labels,
 * linhas_ and diagnosticos_. While the report prints, needData moves atual_ through linhas_, and
 * the group and detail hooks copy that row into their labels. The grouping depends on the order
 * the answer query gives the rows.
 */
#include "consultation/questionnaires/xFichaDiagnostico.h"

#include <QSet>

#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {
namespace WS_UNIDADE {

// ":P0, :P1 ..." for a list of values: one parameter per key, never the keys in the text.
QString parametros(const QString& prefixo, qsizetype n, QVariantMap& valores, const QList<QVariant>& lista)
{
    // With prefix "G", n = 2 and the list 7, 9 the result is ":G0, :G1", and valores gains G0 = 7
    // and G1 = 9. The map keys have no colon because they are handed to param() later. n must not
    // exceed the size of lista. With n = 0 the text is empty, which would leave an invalid "IN
    // ()", so the caller rules out empty lists first.
    QStringList nomes;
    for (qsizetype i = 0; i < n; ++i) {
        const QString nome = prefixo + QString::number(i);
        nomes << QStringLiteral(":") + nome;
        valores.insert(nome, lista.at(i));
    }
    return nomes.join(QStringLiteral(", "));
}

}  // namespace WS_UNIDADE
}  // namespace

// Each hook captures this and reads the members when it runs, so values the caller sets after
// construction still reach the print.
TFichaDiagnostico::TFichaDiagnostico()
{
    page.setPaper(report::Paper::A4);
    // A4 is 210 mm wide, so the two side margins leave the 190 that the widest labels use.
    page.margins = {10, 10, 10, 10};
    printIfEmpty = true;

    auto* titulo = addBand(report::BandType::Title, 12);
    titulo->name = QStringLiteral("Titulo");
    w_Titulo = titulo->addLabel({0, 2, 190, 8}, {});
    w_Titulo->name = QStringLiteral("w_Titulo");

    PatientBand = titulo->addChild(42);
    PatientBand->name = QStringLiteral("Paciente");
    Usuario = PatientBand->addLabel({0, 0, 190, 5}, {});
    PatientBand->addLabel({0, 5, 40, 5}, QStringLiteral("Dados do Paciente "));
    NomePaciente = PatientBand->addLabel({40, 5, 110, 5}, {});
    Atendimento = PatientBand->addLabel({150, 5, 40, 5}, {});
    ProntuarioPaciente = PatientBand->addLabel({0, 10, 95, 5}, {});
    Mae = PatientBand->addLabel({95, 10, 95, 5}, {});
    Pai = PatientBand->addLabel({0, 15, 95, 5}, {});
    Endereco = PatientBand->addLabel({0, 20, 190, 5}, {});
    Telefone = PatientBand->addLabel({0, 25, 60, 5}, {});
    Celular = PatientBand->addLabel({60, 25, 60, 5}, {});
    Identidade = PatientBand->addLabel({120, 25, 70, 5}, {});
    Nasc = PatientBand->addLabel({0, 30, 45, 5}, {});
    Idade = PatientBand->addLabel({45, 30, 60, 5}, {});
    Sexo = PatientBand->addLabel({105, 30, 30, 5}, {});
    CNS = PatientBand->addLabel({135, 30, 55, 5}, {});
    Responsavel = PatientBand->addLabel({0, 35, 95, 5}, {});
    Natural = PatientBand->addLabel({95, 35, 95, 5}, {});

    // lePaciente switches this band on or off for each run; the text itself is fixed.
    Aviso = PatientBand->addChild(6);
    Aviso->name = QStringLiteral("Aviso");
    Aviso->addLabel({0, 0, 190, 5},
                    QStringLiteral("Atenção paciente já possui atendimento de emergência nos últimos 30 dias."));

    // Turns a field getter into a group key function that reads whichever row is current when it
    // is called. Outside the rows, at -1 before the first or past the last, it gives a null value
    // instead of indexing linhas_.
    auto valor = [this](auto campo) {
        return [this, campo]() -> QVariant {
            return atual_ >= 0 && atual_ < int(linhas_.size()) ? QVariant(campo(linhas_[size_t(atual_)])) : QVariant();
        };
    };
    // A new block starts when dono changes, so rows of one diagnosis must be adjacent. ORDER BY
    // P.PRONT_CPS in leLinhas ensures that.
    auto* diagnostico = addGroup(7, valor([](const Linha& l) { return l.dono; }));
    diagnostico->name = QStringLiteral("QRGroup1");
    Identificacao = diagnostico->addLabel({0, 1, 50, 5}, {});
    DataDiagnostico = diagnostico->addLabel({50, 1, 50, 5}, {});
    NomeDiagnostico = diagnostico->addLabel({100, 1, 90, 5}, {});
    NomeDiagnostico->name = QStringLiteral("NomeDiagnostico");
    // Runs with atual_ on the first row of the block, so the date shown is that row's data1. There
    // is no range check here: the hook relies on needData having accepted a row.
    diagnostico->beforePrint = [this](report::Band&, bool&) {
        const Linha& l = linhas_[size_t(atual_)];
        // The cast matters because dono is a double: QString::number would write 1234567 as
        // 1.23457e+06.
        Identificacao->caption = QStringLiteral("Identificação: ") + QString::number(qint64(l.dono));
        DataDiagnostico->caption = QStringLiteral("Data: ") + l.data1.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        // The label still holds the previous block's name, so it is emptied first and stays blank
        // when no model was found. The loop does not stop at a match, so with a repeated key the
        // last pair read wins.
        NomeDiagnostico->caption.clear();
        for (const auto& [chave, nome] : diagnosticos_)
            if (chave == qint64(l.dono))
                NomeDiagnostico->caption = nome;
    };
    // The key joins the diagnosis and the section title, so the same title under two diagnoses
    // still opens a new heading: 15 and 16 with "Higiene" give "15Higiene" and "16Higiene".
    auto* secao = addGroup(6, valor([](const Linha& l) { return QString::number(l.dono, 'f', 0) + l.secao; }));
    secao->name = QStringLiteral("Secao");
    Secao = secao->addLabel({2, 0.5, 188, 5}, {});
    Secao->font.setBold(true);
    secao->beforePrint = [this](report::Band&, bool&) { Secao->caption = linhas_[size_t(atual_)].secao; };

    auto* detalhe = addBand(report::BandType::Detail, 6);
    detalhe->name = QStringLiteral("Detalhe");
    Pergunta = detalhe->addLabel({4, 0.5, 90, 5}, {});
    Resposta = detalhe->addLabel({95, 0.5, 95, 5}, {});
    // Answers can be longer than the label: wrapping and stretching let them grow downwards
    // instead of being cut at one line.
    Resposta->wordWrap = true;
    Resposta->autoStretch = true;
    detalhe->beforePrint = [this](report::Band&, bool&) {
        Pergunta->caption = linhas_[size_t(atual_)].pergunta;
        Resposta->caption = linhas_[size_t(atual_)].resposta;
    };

    auto* rodape = addBand(report::BandType::PageFooter, 24);
    rodape->name = QStringLiteral("Rodape");
    LabelData = rodape->addLabel({0, 0, 50, 5}, {});
    LabelHora = rodape->addLabel({50, 0, 40, 5}, {});
    rodape->addLabel({90, 0, 35, 5}, QStringLiteral("ENFERMEIRO(A):"));
    wEnfermeiro = rodape->addLabel({125, 0, 65, 5}, {});
    wEnfermeiro->name = QStringLiteral("wEnfermeiro");
    rodape->addLabel({0, 18, 50, 5}, QStringLiteral("FichaDiagnostico"));
    // Sits right under wEnfermeiro, at the same left edge. leAutor loads it and decides whether it
    // shows.
    Assinatura = rodape->add<report::Picture>(QRectF(125, 5, 50, 12));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;

    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    // Steps first and tests afterwards, which is why atual_ starts at -1. With three rows it
    // accepts 0, 1 and 2, then stops with atual_ at 3, where the group keys are null.
    needData = [this](report::Report&) { return ++atual_ < int(linhas_.size()); };
}

// Runs at the start of each preparation, so printing again rereads everything from the first row.
// leAutor must come after leLinhas, because it takes the authors from linhas_.
void TFichaDiagnostico::QuickRepBeforePrint()
{
    atual_ = -1;
    w_Titulo->caption = Titulo;
    LabelData->caption = QStringLiteral("Data: ") + wData;
    LabelHora->caption = QStringLiteral("HORA: ") + wHora;
    // The user name is optional: a closed or empty dataset, or one without APELIDO, leaves only
    // the prefix on the label.
    db::DataSet& v = *Dados->Vendedor;
    Usuario->caption = QStringLiteral("USUÁRIO: ") +
                       (v.active() && !v.isEmpty() && v.findField(QStringLiteral("APELIDO"))
                            ? v.field(QStringLiteral("APELIDO")).asString()
                            : QString());
    lePaciente();
    leLinhas();
    leAutor();
}

// Fills the patient block from the attendance CodigoCPS and decides whether the emergency warning
// shows.
void TFichaDiagnostico::lePaciente()
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* t = Dados->conexoes().TransFatura;
    db::Statement q(banco, t);
    q.setSql(QStringLiteral("SELECT C.A_DATAFAT, P.CODIGOPAC, P.A_NOME, P.PRONTUARIO, P.MAE, P.PAI, P.ENDERECO,\n"
                            "P.NUMERO, P.COMPLEMENTO, P.BAIRRO, P.CIDADE, P.TELEFONE, P.CELULAR, P.IDENTIDADE, P.NASC,\n"
                            "P.SEXO, P.MATRICULA, P.SEGURADO, P.NATURALIDADE, P.OBSERVACAO\n"
                            "FROM CPS1 C JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    q.execute();
    Atendimento->caption = QStringLiteral("Atendimento: ") + QString::number(CodigoCPS);
    // Switched off before the early return, so a warning from an earlier run cannot remain when
    // the attendance is not found.
    Aviso->enabled = false;
    if (!q.next())
        return;
    // Null columns become empty text and padding blanks are dropped, which the isEmpty tests below
    // depend on. It reads the open row, so it is of use only until q.close().
    auto s = [&q](int i) { return q.value(i).toString().trimmed(); };
    // The age is worked out with this attendance date, not today's, so a later reprint is given
    // the same two dates.
    const QDate data = q.value(0).toDateTime().date();
    const QDate nascimento = q.value(14).toDateTime().date();
    // Kept in a local for the count made after the query is closed. That count leaves out
    // CodigoCPS, so an attendance does not warn about itself, and its window opens at midnight 30
    // days before today, not before the attendance.
    const int codigopac = q.value(1).toInt();
    NomePaciente->caption = s(2);
    ProntuarioPaciente->caption = QStringLiteral("Prontuário.: ") + s(1) + QStringLiteral(" ") + s(3);
    Mae->caption = QStringLiteral("Nome da Mãe: ") + s(4);
    Pai->caption = QStringLiteral("Pai: ") + s(5);
    // Number, complement and district are added only when filled: "Rua A", "12", no complement,
    // "Centro" and "Recife" give "Rua A, 12, Centro - Recife".
    QString endereco = s(6);
    for (int i : {7, 8, 9})
        if (!s(i).isEmpty())
            endereco += QStringLiteral(", ") + s(i);
    endereco += QStringLiteral(" - ") + s(10);
    Endereco->caption = QStringLiteral("Endereço...: ") + endereco;
    Telefone->caption = QStringLiteral("Telefone: ") + s(11);
    Celular->caption = QStringLiteral("Celular: ") + s(12);
    Identidade->caption = QStringLiteral("Identidade.: ") + s(13);
    Nasc->caption = QStringLiteral("Nasc: ") + (nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    Idade->caption = QStringLiteral("Idade: ") + IdadeImpressao(data, nascimento);
    Sexo->caption = QStringLiteral("Sexo: ") + s(15);
    CNS->caption = QStringLiteral("CNS: ") + s(16);
    Responsavel->caption = QStringLiteral("Responsável: ") + s(17);
    Natural->caption = QStringLiteral("Natural: ") + s(18);
    PatientBand->height = s(19).isEmpty() ? 42 : 47;
    q.close();

    // Another emergency attendance of the patient within the last 30 days.
    Aviso->enabled = db::scalar(banco,
                                QStringLiteral("SELECT COUNT(*) FROM CPS1 WHERE CODIGOPAC = :CODIGOPAC AND CODIGOPLA = 2\n"
                                               "AND CODIGOCPS <> :CODIGOCPS AND A_DATAFAT >= :DESDE"),
                                {{QStringLiteral("CODIGOPAC"), codigopac},
                                 {QStringLiteral("CODIGOCPS"), CodigoCPS},
                                 {QStringLiteral("DESDE"), QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0))}},
                                t)
                         .toInt() > 0;
}

// Reads the answers into linhas_ and the names of the diagnosis models into diagnosticos_, which
// the group hook later matches by key.
void TFichaDiagnostico::leLinhas()
{
    using namespace WS_UNIDADE;
    // Both are emptied before the early return; otherwise a run with no groups or diagnoses would
    // print the rows of the previous one.
    linhas_.clear();
    diagnosticos_.clear();
    if (Grupos.isEmpty() || Diagnosticos.isEmpty())
        return;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* t = Dados->conexoes().TransFatura;
    QVariantMap valores;
    QList<QVariant> grupos, donos;
    for (int g : Grupos)
        grupos << g;
    // Bound as double, the type in which PRONT_CPS is also read back into Linha::dono.
    for (int d : Diagnosticos)
        donos << double(d);
    // Both lists share one map, and the prefixes keep their names apart: groups 3, 4 and diagnosis
    // 15 give "IN (:G0, :G1)" and "IN (:D0)".
    const QString emGrupos = parametros(QStringLiteral("G"), grupos.size(), valores, grupos);
    const QString emDonos = parametros(QStringLiteral("D"), donos.size(), valores, donos);
    db::Statement q(banco, t);
    // COALESCE prefers the text of the chosen option and falls back on the answer stored in
    // PRONTUARIO; the LEFT JOIN keeps answers that have no option. The order is part of the
    // layout: diagnosis first, then section, then question, as the two groups expect. Columns are
    // read by position below, so a change to the SELECT list must be carried there.
    q.setSql(QStringLiteral("SELECT P.PRONT_CPS, G.GRUPO_ORDEM, G.GRUPO_DESCRICAO, Q.PRONT_PERG_DESCRICAO,\n"
                            "Q.PRONT_PERG_TIPO, COALESCE(R.PRONT_RESPOSTA, P.PRONT_RESPOSTA), P.USER1, P.DATA1\n"
                            "FROM PRONTUARIO P JOIN PRONTUARIO_PERGUNTA Q ON (Q.ID_PRONT_PERG = P.ID_PRONT_PERG)\n"
                            "JOIN PRONTUARIO_GRUPO G ON (G.ID_PRONT_GRUPO = Q.PRONT_PERG_GRUPO)\n"
                            "LEFT JOIN PRONTUARIO_RESPOSTA R ON (R.ID_PRONT_RESP = P.ID_PRONT_RESP)\n"
                            "WHERE G.ID_PRONT_GRUPO IN (") +
             emGrupos + QStringLiteral(")\nAND P.PRONT_CPS IN (") + emDonos +
             QStringLiteral(") AND P.PRONT_RESPOSTA IS NOT NULL\n"
                            "ORDER BY P.PRONT_CPS, G.GRUPO_ORDEM, Q.PRONT_PERG_ORDEM, P.ID_PRONT"));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    while (q.next()) {
        Linha l;
        l.dono = q.value(0).toDouble();
        l.secao = q.value(2).toString();
        l.pergunta = q.value(3).toString();
        l.resposta = q.value(5).toString();
        l.autor = q.value(6).toInt();
        l.data1 = q.value(7).toDateTime();
        linhas_.push_back(l);
    }

    // The diagnosis model of each row, by its DIAGNOSTICO.
    QVariantMap v2;
    QList<QVariant> chaves;
    for (int d : Diagnosticos)
        chaves << d;
    const QString emChaves = parametros(QStringLiteral("I"), chaves.size(), v2, chaves);
    db::Statement d(banco, t);
    // The inner join drops rows without a matching model. Their blocks still print, with the name
    // left blank.
    d.setSql(QStringLiteral("SELECT D.INDICE, V.GRUPO_DESCRICAO FROM PRESC_ENF_NOVA D\n"
                            "JOIN VW_PRONTUARIO_GRUPO V ON (V.ID_GRUPO = D.DIAGNOSTICO AND V.TIPO = 'E' AND V.ID_GRUPO > 0)\n"
                            "WHERE D.CODIGOCPS = :CODIGOCPS AND D.INDICE IN (") +
             emChaves + QStringLiteral(") ORDER BY D.DATAHORA"));
    d.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    for (auto it = v2.cbegin(); it != v2.cend(); ++it)
        d.param(it.key()).setValue(it.value());
    d.execute();
    while (d.next())
        diagnosticos_.emplace_back(d.value(0).toInt(), d.value(1).toString());
}

void TFichaDiagnostico::leAutor()
{
    // The footer names the author of the printed answers and shows his rubric; with
    // several authors, nobody's, so no one signs another person's record.
    wEnfermeiro->caption.clear();
    Assinatura->clear();
    Assinatura->enabled = false;
    // A set, so many answers by one person count as one author. No rows at all gives size 0 and
    // also leaves the footer blank.
    QSet<int> autores;
    for (const Linha& l : linhas_)
        autores.insert(l.autor);
    if (autores.size() != 1)
        return;
    const int autor = *autores.begin();
    wEnfermeiro->caption = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                                      {{QStringLiteral("C"), autor}}, Dados->conexoes().TransFatura)
                               .toString();
    // Database and transaction are chosen by the same test, so the caller's database goes with the
    // caller's transaction and the installation's with its own.
    db::Database* imagens = BancoImagens ? BancoImagens : (SGBD ? SGBD->Imagens : nullptr);
    db::Transaction* transacao = BancoImagens ? TransacaoImagens : (SGBD ? SGBD->TransImagens : nullptr);
    // Without an image database the name set above still prints, just without the rubric.
    if (!imagens || imagens->databaseName().isEmpty())
        return;
    // Rubrics are keyed by text, "USUARIO12" for author 12, and the one with the highest NUMERO is
    // taken.
    const QVariant rubrica = db::scalar(*imagens,
                                        QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND NOME = 'RUBRICA'\n"
                                                       "ORDER BY NUMERO DESC"),
                                        {{QStringLiteral("TIPO"), QStringLiteral("USUARIO") + QString::number(autor)}},
                                        transacao);
    // Enabled only once the bytes have loaded as a picture, so a missing or unreadable rubric
    // leaves the space blank.
    if (!rubrica.isNull() && Assinatura->loadFromData(rubrica.toByteArray()))
        Assinatura->enabled = true;
}
