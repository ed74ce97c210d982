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
    const QString trecho = condicao.padraoNome.isEmpty() || !Query1->database()
                               ? QString()
                               : TrechoParaBusca(*Query1->database(), Query1->transaction(), condicao.padraoNome,
                                                 QStringLiteral("PACIENTETRECHO"));
    // Through the piece the patients are read from its own rows: "+ 0" keeps the engine
    // from reading the patients first and looking the piece up for each one.
    const QString origem = trecho.isEmpty() ? QStringLiteral("FROM PACIENTE P")
                                            : QStringLiteral("FROM PACIENTETRECHO X INNER JOIN PACIENTE P ON "
                                                             "(P.CODIGOPAC = X.PACIENTE + 0)");
    Query1->sql().setLines({QStringLiteral("SELECT ") + primeiros + d::kColunas, origem,
                            QStringLiteral("LEFT JOIN CONVENIO C ON (C.CONVENIO = P.CONVENIO)"),
                            QStringLiteral("WHERE ")
                                + (trecho.isEmpty() ? condicao.condicao
                                                    : QStringLiteral("X.TRECHO = :TRECHO AND (%1)").arg(condicao.condicao)),
                            // Walking the name index for a text that may be anywhere would
                            // read the patients one by one far into the alphabet when few
                            // match; one pass over the table and a sort of the matches is
                            // bounded. The order is the same.
                            condicao.contem ? QStringLiteral("ORDER BY P.A_NOME || ''") : QStringLiteral("ORDER BY P.A_NOME")});
    for (auto it = condicao.parametros.begin(); it != condicao.parametros.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
    if (!trecho.isEmpty())
        Query1->param(QStringLiteral("TRECHO")).setValue(trecho);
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
