// The searches of the patient search list: the list's select, the search as the user
// types, the searches by document, mother and birth date, and what a move of the list's
// row writes into the boxes.
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

#include "data/consulta/xBuscaIncremental.h"
#include "data/consulta/xTrechoBusca.h"
#include "registry/xPalavrasBusca.h"
#include "registry/xPrimeirosPorTrechos.h"
#include "registry/xTrechoFonetico.h"
#include "platform/db/LabelledField.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

const QString kColunas = QStringLiteral(
    "P.A_NOME, P.MAE, P.ATIVO, P.CODIGOPAC, P.NASC, P.IDENTIDADE, P.TELEFONE, P.CELULAR, P.MATRICULA, P.SEXO, "
    "P.GAVETA, P.GAVETA1, P.PRONTUARIO, P.CONVENIO, P.CONVENIO || ' - ' || COALESCE(C.A_NOME, '') AS NOMECONVENIO, "
    "CAST(' ' AS VARCHAR(1)) AS TEL");

// How the list reads its patients for a condition: the rows it starts from, the whole
// condition and the order, with the values the reading adds.
struct Leitura {
    QString origem = QStringLiteral("FROM PACIENTE P");
    QString condicao;
    QString ordem = QStringLiteral("ORDER BY P.A_NOME");
    QVariantMap parametros;
};

// Through a piece of the pattern the patients are read from the piece's own rows: "+ 0"
// keeps the engine from reading the patients first and looking the piece up for each
// one. The few candidates are then sorted.
Leitura peloTrecho(const CondicaoListaPac& condicao, const QString& trecho)
{
    return {QStringLiteral("FROM PACIENTETRECHO X INNER JOIN PACIENTE P ON (P.CODIGOPAC = X.PACIENTE + 0)"),
            QStringLiteral("X.TRECHO = :TRECHO AND (%1)").arg(condicao.condicao), QStringLiteral("ORDER BY P.A_NOME || ''"),
            {{QStringLiteral("TRECHO"), trecho}}};
}

// The patients found beforehand, by their codes, with the condition checked again; the
// few are sorted.
Leitura pelosCodigos(const CondicaoListaPac& condicao, const QList<int>& codigos)
{
    Leitura l{.ordem = QStringLiteral("ORDER BY P.A_NOME || ''")};
    QStringList nomes;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QString nome = QStringLiteral("PG%1").arg(i);
        nomes << QLatin1Char(':') + nome;
        l.parametros.insert(nome, codigos.at(i));
    }
    l.condicao =
        QStringLiteral("P.CODIGOPAC IN (%1) AND (%2)").arg(nomes.join(QStringLiteral(", ")), condicao.condicao);
    return l;
}

// One reading of every patient and a sort of the matches: bounded whatever the text,
// for a text too short to narrow the search by any of its parts.
Leitura pelaTabela(const CondicaoListaPac& condicao)
{
    return {.condicao = condicao.condicao, .ordem = QStringLiteral("ORDER BY P.A_NOME || ''")};
}

// A text that may stand anywhere in the name: through the words of the name when its
// parts narrow the search (when many names hold them all, only the names up to where the
// list's first ones end; else the engine walks the names in order, fetching only the rows
// that hold them), else through the least held piece of the text when few rows hold it.
// When every piece is common and no part narrows, so are the matches: the names are
// walked in their order and the first ones that match fill the list. A phonetic search:
// through a piece of the key.
Leitura leituraDa(TConsultaListaPac& lista, const CondicaoListaPac& condicao)
{
    db::Database* banco = lista.Query1->database();
    const QString& padrao = condicao.padraoNome.isEmpty() ? condicao.padraoFonetico : condicao.padraoNome;
    if (padrao.isEmpty() || !banco)
        return condicao.contem ? pelaTabela(condicao) : Leitura{.condicao = condicao.condicao};
    if (!condicao.padraoFonetico.isEmpty()) {
        // The holders of the key's least held piece, walked in the order of their names:
        // the list is full after a few of them when the sound is common, and only they
        // are read when it is rare.
        const QString trecho = TrechoFoneticoMaisRaro(*banco, lista.Query1->transaction(), padrao);
        if (trecho.isEmpty())
            return pelaTabela(condicao);
        return {QStringLiteral("FROM PACIENTEFONETICATRECHO X INNER JOIN PACIENTE P ON (P.CODIGOPAC = X.PACIENTE + 0)"),
                QStringLiteral("X.TRECHO = :TRECHO AND (%1)").arg(condicao.condicao),
                QStringLiteral("ORDER BY X.TRECHO, X.A_NOME"), {{QStringLiteral("TRECHO"), trecho}}};
    }
    const CondicaoPalavras palavras = CondicaoDasPalavras(*banco, lista.Query1->transaction(), padrao);
    if (!palavras.condicaoEntre.isEmpty() && condicao.limite > 0) {
        // Many names hold every part: only the stretches of the alphabet that hold the
        // list's first names are read from the indexes.
        const QString resto = QStringLiteral(" AND W.A_NOME LIKE CAST(:NOMEDASPALAVRAS AS VARCHAR(200)) AND (%1)")
                                  .arg(condicao.condicao);
        LeituraDosPrimeiros primeiros{
            QStringLiteral("FROM PACIENTEPALAVRAS W INNER JOIN PACIENTE P ON (P.CODIGOPAC = W.PACIENTE + 0)"),
            palavras.condicaoEntre + resto, palavras.parametros, padrao};
        primeiros.parametros.insert(QStringLiteral("NOMEDASPALAVRAS"), padrao);
        primeiros.parametros.insert(condicao.parametros);
        if (const std::optional<QList<int>> codigos =
                PrimeirosDaLeitura(*banco, lista.Query1->transaction(), primeiros, condicao.limite))
            return pelosCodigos(condicao, *codigos);
    }
    if (!palavras.condicao.isEmpty()) {
        // "+ 0": the words lead, so that the engine walks them in name order, or sorts the
        // few their indexes leave. The name the words keep (the patient's own, written
        // with it) is matched first, so that only the patients that match are read.
        QVariantMap parametros = palavras.parametros;
        parametros.insert(QStringLiteral("NOMEDASPALAVRAS"), padrao);
        return {QStringLiteral("FROM PACIENTEPALAVRAS W INNER JOIN PACIENTE P ON (P.CODIGOPAC = W.PACIENTE + 0)"),
                QStringLiteral("%1 AND W.A_NOME LIKE CAST(:NOMEDASPALAVRAS AS VARCHAR(200)) AND (%2)")
                    .arg(palavras.condicao, condicao.condicao),
                palavras.ordenaDepois ? QStringLiteral("ORDER BY W.A_NOME || ''") : QStringLiteral("ORDER BY W.A_NOME"),
                parametros};
    }
    const TrechoMenosComum t =
        TrechoMenosComumDoPadrao(*banco, lista.Query1->transaction(), padrao, QStringLiteral("PACIENTETRECHO"));
    if (t.trecho.isEmpty())
        return pelaTabela(condicao);
    if (!t.comum)
        return peloTrecho(condicao, t.trecho);
    return {.condicao = condicao.condicao};
}

bool temAlgarismo(const QString& texto)
{
    for (QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

void TConsultaListaPac::montaQuery1()
{
    using db::FieldType;
    auto campo = [this](const char* nome, FieldType tipo, int tamanho, const char* titulo) -> db::Field& {
        return db::addLabelledField(*Query1, nome, tipo, tamanho, titulo);
    };
    campo("A_NOME", FieldType::String, 50, "Nome do Paciente");
    campo("MAE", FieldType::String, 50, "Mãe");
    campo("ATIVO", FieldType::String, 1, "Ativo");
    campo("CODIGOPAC", FieldType::Integer, 0, "Codigo");
    campo("NASC", FieldType::DateTime, 0, "Nasc").displayFormat = QStringLiteral("dd/mm/yyyy");
    campo("IDENTIDADE", FieldType::String, 15, "Identidade");
    campo("TELEFONE", FieldType::String, 11, "Telefone").editMask = QStringLiteral("!\\(99\\) 99999-9999;0;_");
    campo("CELULAR", FieldType::String, 11, "Celular").editMask = QStringLiteral("!\\(99\\) 99999-9999;0;_");
    campo("MATRICULA", FieldType::String, 30, "Matricula");
    campo("SEXO", FieldType::String, 1, "Sexo");
    campo("GAVETA", FieldType::Integer, 0, "Gaveta");
    campo("GAVETA1", FieldType::Integer, 0, "Gaveta1");
    campo("PRONTUARIO", FieldType::String, 8, "Foto");
    campo("CONVENIO", FieldType::Integer, 0, "Convênio");
    campo("NOMECONVENIO", FieldType::String, 54, "Convênio").readOnly = true;
    campo("TEL", FieldType::String, 1, "Telefone").readOnly = true;
}

void TConsultaListaPac::lista(const CondicaoListaPac& condicao)
{
    namespace d = WS_UNIDADE;
    // Opening moves the cursor, and so does the grid catching up when it paints again:
    // neither is the user standing on a row.
    movimentoInterno_ = true;
    const auto fim = qScopeGuard([this] { movimentoInterno_ = false; });
    const RepinturaSuspensa repintura(DBGrid1);
    fotos_.clear();
    Query1->close();
    const QString primeiros = condicao.limite > 0 ? QStringLiteral("FIRST %1 ").arg(condicao.limite) : QString();
    const d::Leitura leitura = d::leituraDa(*this, condicao);
    Query1->sql().setLines({QStringLiteral("SELECT ") + primeiros + d::kColunas, leitura.origem,
                            QStringLiteral("LEFT JOIN CONVENIO C ON (C.CONVENIO = P.CONVENIO)"),
                            QStringLiteral("WHERE ") + leitura.condicao, leitura.ordem});
    for (auto it = condicao.parametros.begin(); it != condicao.parametros.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
    for (auto it = leitura.parametros.begin(); it != leitura.parametros.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
    condicao_ = condicao;
    Query1->open();
}

void TConsultaListaPac::Pesquisa()
{
    lista(CondicaoBuscaNome({w_Busca->text(), w_BuscaParcial->isChecked(), CheckFonetica->isChecked(), militar(),
                             xMatricula}));
    Busca.Reinicia();
}

void TConsultaListaPac::Timer1Timer()
{
    TConsultaEspecializada::Timer1Timer();
    Grade->alturaLinhas(48);
}

void TConsultaListaPac::TituloClick()
{
    movimentoInterno_ = true;
    const auto fim = qScopeGuard([this] { movimentoInterno_ = false; });
    fotos_.clear();
    Query1->close();
    Query1->open();
}

void TConsultaListaPac::outraBusca(const QString& condicao, const QVariant& valor)
{
    Timer1->stop();
    lista({condicao, {{QStringLiteral("VALOR"), valor}}, 100});
    if (!Query1->isEmpty())
        escreveBusca(Query1->field(QStringLiteral("A_NOME")).asString());
}

void TConsultaListaPac::BuscarIdentidadeClick()
{
    const QString texto = SemBrancosFinais(w_Busca1->text());
    if (!texto.isEmpty())
        outraBusca(QStringLiteral("P.IDENTIDADE = CAST(:VALOR AS VARCHAR(200))"), texto);
}

void TConsultaListaPac::BuscarMatriculaClick()
{
    const QString texto = SemBrancosFinais(Edit1->text());
    if (texto.isEmpty())
        return;
    xMatricula = texto;
    outraBusca(QStringLiteral("UPPER(P.MATRICULA) = CAST(:VALOR AS VARCHAR(200))"), texto);
}

void TConsultaListaPac::BuscarMaeClick()
{
    const QString texto = SemBrancosFinais(Edit2->text());
    if (!texto.isEmpty())
        outraBusca(QStringLiteral("UPPER(P.MAE) = CAST(:VALOR AS VARCHAR(200))"), texto);
}

void TConsultaListaPac::BuscarNascClick()
{
    const QString texto = w_Nasc->text();
    if (!WS_UNIDADE::temAlgarismo(texto))
        return;
    const std::optional<QDate> data = util::parseDate(texto.trimmed());
    if (!data || !data->isValid()) {
        ui::Dialogs::error(QStringLiteral("'%1' não é uma data válida").arg(texto));
        return;
    }
    outraBusca(QStringLiteral("P.NASC = :VALOR"), QDateTime(*data, QTime(0, 0)));
}

void TConsultaListaPac::linhaMudou()
{
    // While the name box has the focus the list follows it, not the other way round.
    if (movimentoInterno_ || w_Busca->hasFocus() || !Query1->active() || Query1->isEmpty())
        return;
    if (!w_BuscaParcial->isChecked())
        escreveBusca(Query1->field(QStringLiteral("A_NOME")).asString());
    if (militar()) {
        xMatricula = Query1->field(QStringLiteral("MATRICULA")).asString();
        w_Busca1->setText(xMatricula);
    } else {
        w_Busca1->setText(Query1->field(QStringLiteral("IDENTIDADE")).asString());
    }
    Grade->viewport()->update();
}
