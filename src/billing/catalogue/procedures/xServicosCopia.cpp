// Page "Manutenção": the selection of origin rows, the copy of a fee table into another one
// (with an index or the CBHPM conversion) and the adjustment of a table by an index.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/procedures/xValoresCopia.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"

namespace {

QString digitos(const QLineEdit* e)
{
    QString d;
    for (const QChar c : e->text())
        if (c.isDigit())
            d += c;
    return d;
}

// The index typed in percent, in the Brazilian form ("2,5"); refused as the number reader
// refuses a text that is not a number, before anything is written.
double indiceDigitado(const QLineEdit* spin)
{
    const QString texto = spin->text().trimmed();
    const std::optional<double> p = util::parseFloat(texto);
    if (!p)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return *p;
}

}  // namespace

bool TCad_Servicos::origemSUS() const
{
    return TabOrigem->active() && !TabOrigem->isEmpty() &&
           TabOrigem->field(QStringLiteral("PADRAO")).asString() == QLatin1String("8");
}

QString TCad_Servicos::condicaoSelecao(QVariantMap& p) const
{
    p.insert(QStringLiteral("TABELA"), TabOrigem->field(QStringLiteral("NUMERO")).value());
    p.insert(QStringLiteral("CODAMBINICIO"), digitos(w_CodAmb1));
    p.insert(QStringLiteral("CODAMBFIM"), digitos(w_CodAmb2));
    QString condicao = QStringLiteral("where S.TABELA = :TABELA and ");
    if (origemSUS()) {
        p.insert(QStringLiteral("GRUPOINICIO"), w_Grupo1->text().trimmed());
        p.insert(QStringLiteral("GRUPOFIM"), w_Grupo2->text().trimmed());
        condicao += QStringLiteral("(S.GRUPOSUS >= :GRUPOINICIO and S.A_CODAMB >= :CODAMBINICIO) and "
                                   "(S.GRUPOSUS <= :GRUPOFIM and S.A_CODAMB <= :CODAMBFIM)");
    } else {
        condicao += QStringLiteral("S.A_CODAMB between :CODAMBINICIO and :CODAMBFIM");
    }
    if (w_TipoProcedimento->currentIndex() > 0) {
        p.insert(QStringLiteral("TIPO"), w_TipoProcedimento->currentText().left(1));
        condicao += QStringLiteral(" and S.A_TIPO = :TIPO");
    }
    return condicao;
}

void TCad_Servicos::BotaoAbrirClick()
{
    if (!TabOrigem->active() || TabOrigem->isEmpty())
        return;
    QVariantMap p;
    const QString condicao = condicaoSelecao(p);
    ServicoOrigem->close();
    ServicoOrigem->sql().setLine(1, condicao);
    ServicoOrigem->sql().setLine(2, origemSUS() ? QStringLiteral("order by S.GRUPOSUS, S.A_CODAMB")
                                                : QStringLiteral("order by S.A_CODAMB"));
    for (auto it = p.begin(); it != p.end(); ++it)
        ServicoOrigem->param(it.key()).setValue(it.value());
    ServicoOrigem->open();
}

void TCad_Servicos::BotaoCopiaClick()
{
    if (!TabOrigem->active() || TabOrigem->isEmpty() || !TabDestino->active() || TabDestino->isEmpty())
        return;
    if (TabOrigem->field(QStringLiteral("NUMERO")).asInteger() == TabDestino->field(QStringLiteral("NUMERO")).asInteger())
        reajustaTabela();
    else
        copiaTabela();
}

void TCad_Servicos::copiaTabela()
{
    const bool comIndice = !CheckBox6->isChecked() && !w_ConverteTabela->isChecked();
    const double indice = comIndice ? indiceDigitado(Spin1) : 0;
    const int destino = TabDestino->field(QStringLiteral("NUMERO")).asInteger();
    // The rules of the rows (lock, defaults, duplicate check) follow the destination table.
    if (!TabelaHon->locate(QStringLiteral("NUMERO"), destino))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Tabela de destino não encontrada."));
    BotaoAbrirClick();
    const bool sus = origemSUS();
    CopiandoTabela = true;
    // The list and the detail pages follow nothing while the rows go by.
    Servicos->disableControls();
    auto restaura = [this, destino] {
        CopiandoTabela = false;
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        Servicos->enableControls();
        TabDestino->reopen();
        TabDestino->locate(QStringLiteral("NUMERO"), destino);
        reabreServicos();   // the list's own condition, on the destination table
    };
    auto fim = qScopeGuard(restaura);   // also when a row stops the copy
    // One query on the destination per origin row finds the row to update; new rows are
    // appended to the list as it stands.
    db::Statement procura(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    procura.setSql(QStringLiteral("select first 1 CODIGOSERV from SERVICOS where TABELA = :TABELA\n"
                                  "and A_CODAMB = :CODIGO") +
                   (sus ? QStringLiteral(" and GRUPOSUS = :GRUPO") : QString()) +
                   QStringLiteral(" order by GRUPOSUS, A_CODAMB, CODIGOSERV"));
    abreServicosOnde(destino, QStringLiteral("and S.CODIGOSERV is null"), {});
    int contador = 0;
    for (ServicoOrigem->first(); !ServicoOrigem->eof(); ServicoOrigem->next()) {
        const QString codigo = ServicoOrigem->field(QStringLiteral("A_CODAMB")).asString();
        procura.param(QStringLiteral("TABELA")).setValue(destino);
        procura.param(QStringLiteral("CODIGO")).setValue(codigo);
        if (sus)
            procura.param(QStringLiteral("GRUPO")).setValue(ServicoOrigem->field(QStringLiteral("GRUPOSUS")).asString());
        procura.execute();
        const QVariant existente = procura.next() ? procura.value(0) : QVariant();
        procura.close();
        if (existente.isNull()) {
            Servicos->append();
            Servicos->field(QStringLiteral("A_CODAMB")).setValue(codigo);
            Servicos->field(QStringLiteral("TABELA")).setValue(destino);
        } else if (!editaServico(destino, existente.toInt())) {
            continue;
        }
        copiaLinha(indice);
        Servicos->post();
        ++contador;
    }
    fim.dismiss();
    restaura();   // the summary comes after the lists are back
    ui::Dialogs::information(QStringLiteral("Final de Processo!\rForam Adicionados: ") + QString::number(contador) +
                             QStringLiteral(" códigos."));
}

void TCad_Servicos::copiaLinha(double indice)
{
    db::DataSet& o = *ServicoOrigem;
    db::DataSet& d = *Servicos;
    auto copia = [&](const char* nome) {
        const QString n = QString::fromLatin1(nome);
        d.field(n).setValue(o.field(n).value());
    };
    for (const char* nome : {"A_CODINSS", "A_NOME", "A_RESUMO", "APELIDO", "A_TIPO", "A_SEXO", "A_MINIMO", "A_VEZES",
                             "A_AUXILIO", "A_DIARIA", "INCIDENCIA", "CONTABIL", "LAB"})
        copia(nome);
    const double maximo = o.field(QStringLiteral("A_MAXIMO")).asFloat();
    d.field(QStringLiteral("A_MAXIMO")).setValue(maximo >= 0 && maximo <= 124 ? maximo : 125.0);
    if (CheckBox6->isChecked())
        return;
    copia("A_FILME");
    if (w_ConverteTabela->isChecked()) {
        // An empty CO counts 0.
        const double valor = servicos::CalculaValorCBHPM(o.field(QStringLiteral("CHB")).asString(),
                                                         o.field(QStringLiteral("CH")).asFloat(),
                                                         o.field(QStringLiteral("CO")).asFloat());
        d.field(QStringLiteral("CO")).setValue(0);
        d.field(QStringLiteral("CH")).setValue(servicos::Arredonda(valor, 3));
    } else {
        const long double fator = static_cast<long double>(indice) / 100 + 1;
        for (const char* nome : {"CH", "CO"}) {
            const QString n = QString::fromLatin1(nome);
            if (!o.field(n).isNull())
                d.field(n).setValue(servicos::Arredonda(static_cast<long double>(o.field(n).asFloat()) * fator, 3));
        }
    }
    for (const char* nome : {"A_PORTE", "CHB", "PACOTE", "SADT", "PERMANENCIA", "ATOS", "ANEST", "PACOTE1", "ORDEM",
                             "CHPROF", "ESPECIALIDADE", "SP", "GRUPO"})
        copia(nome);
    // The flags the rules check ("S"/"N", "S"/"N"/"P"): an empty origin flag, which rows
    // made in the form often have, leaves the destination's one rather than stop the copy.
    for (const char* nome : {"AUTORIZACAO", "ATIVO"})
        if (!o.field(QString::fromLatin1(nome)).asString().isEmpty())
            copia(nome);
    d.field(QStringLiteral("DHE")).setValue(o.field(QStringLiteral("DHE")).asString() == QLatin1String("S")
                                                ? QStringLiteral("S")
                                                : QStringLiteral("N"));
}

QString TCad_Servicos::SqlReajuste(double indice, QVariantMap& parametros) const
{
    // Exactly the rows of the selection, type and SUS-group filters included; the factor
    // is a parameter, read at full precision.
    const QString condicao = condicaoSelecao(parametros);
    parametros.insert(QStringLiteral("FATOR"), indice / 100 + 1);
    parametros.insert(QStringLiteral("USUARIO"), Dados->UsuarioLogado());
    return QStringLiteral("update SERVICOS S set S.CO = S.CO * cast(:FATOR as double precision),\n"
                          "S.CH = S.CH * cast(:FATOR as double precision), S.A_CODIGO = :USUARIO\n") +
           condicao;
}

void TCad_Servicos::reajustaTabela()
{
    const double p = indiceDigitado(Spin1);
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja reajustar a tabela ") +
                              TabOrigem->field(QStringLiteral("DESCRICAO")).asString() + QStringLiteral("\r") +
                              QStringLiteral("com o índice de: ") + Spin1->text().trimmed() + QStringLiteral("%"),
                          ui::Warning))
        return;
    QVariantMap parametros;
    const QString sql = SqlReajuste(p, parametros);
    db::exec(*Dados->conexoes().Fatura, sql, parametros, Dados->conexoes().TransFatura);
    commitWork();
    BotaoAbrirClick();
}
