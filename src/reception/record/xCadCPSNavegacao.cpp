// Moving the record to the first, previous, next or last attendance, or along the list of
// an active filter.
#include <QLabel>

#include "core/xRotinasNavegacao.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "data/xTotaisDaConta.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

namespace {

const QString kChave = QStringLiteral("CODIGOCPS");
const QString kTabela = QStringLiteral("CPS1");
const QString kGerador = QStringLiteral("GEN_CPS1");
constexpr int kLinhaCondicao = 4;
// How far below a key (or below the generator) a move still looks for a stored attendance.
constexpr qint64 kJanela = 500;

qint64 chaveAtual(db::DataSet& cps)
{
    return cps.active() && !cps.isEmpty() ? cps.field(kChave).value().toLongLong() : 0;
}

// The key a filter selects, read without moving the header; 0 when it selects none.
qint64 chaveDoFiltro(const FiltroRegistro& filtro)
{
    const QVariant v = db::scalar(*Dados->conexoes().Fatura,
                                  QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 ") + filtro.linha, filtro.valores,
                                  Dados->conexoes().TransFatura);
    return v.isNull() ? 0 : v.toLongLong();
}

// The attendance the move selects in the whole table; 0 when there is none that way.
qint64 destino(Direcao direcao, qint64 atual)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    switch (direcao) {
    case Direcao::Primeiro:
        return chaveDoFiltro(FiltroPrimeiro(kChave, kTabela));
    case Direcao::Anterior: {
        const qint64 chave = chaveDoFiltro(FiltroAnterior(kChave, kTabela, atual));
        return chave > atual - kJanela ? chave : 0;
    }
    case Direcao::Proximo:
        return chaveDoFiltro(FiltroProximo(kChave, kTabela, atual));
    case Direcao::Ultimo: {
        if (const qint64 chave = chaveDoFiltro(FiltroUltimo(kChave, kGerador, banco)))
            return chave;
        const qint64 gerador = db::nextGeneratorValue(banco, kGerador, 0, Dados->conexoes().TransFatura);
        const qint64 chave = chaveDoFiltro(
            FiltroUltimoExistente(kChave, kTabela, kGerador, &banco, Dados->conexoes().TransFatura));
        return chave > gerador - kJanela ? chave : 0;
    }
    }
    return 0;
}

// Whether an item in insert or edit holds something the user gave it: a new item its
// code, an edited one a stored column other than the stamps its edit writes by itself.
bool itemAlterado(db::DataSet& itens, const char* codigo)
{
    if (itens.state() == db::State::Insert)
        return !itens.field(QLatin1String(codigo)).asString().trimmed().isEmpty();
    static const QStringList carimbos{QStringLiteral("USER2"), QStringLiteral("DATA2"), QStringLiteral("IP1"),
                                      QStringLiteral("VERSAO1")};
    for (const auto& campo : itens.fields()) {
        if (campo->kind() != db::FieldKind::Data || carimbos.contains(campo->fieldName(), Qt::CaseInsensitive))
            continue;
        if (campo->value() != campo->oldValue())
            return true;
    }
    return false;
}

}  // namespace

void TCad_CPS::reabreCabecalho(const QString& condicao, const QVariantMap& valores)
{
    db::DataSet& cps = *Dados->CPS1;
    cps.close();
    AplicaFiltro(cps, kLinhaCondicao, FiltroRegistro{condicao, valores});
    cps.open();
}

void TCad_CPS::moveCabecalho(const std::function<void()>& passo)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    // The move repaints once, at its end: the controls stay still and the header's change
    // rules wait for the new attendance.
    const std::vector<db::DataSet*> parados{d.CPS1, d.CPS2, d.CPS3};
    for (db::DataSet* ds : parados)
        ds->disableControls();
    auto mudanca = std::move(priv->xCPS1->onDataChange);
    priv->xCPS1->onDataChange = nullptr;
    const auto solta = [&] {
        for (db::DataSet* ds : parados)
            ds->enableControls();
        priv->xCPS1->onDataChange = std::move(mudanca);
    };
    const auto atualiza = [&] {
        if (cps.active()) {
            // The account shown totals its items, also when nothing stored its totals yet.
            if (cps.state() == db::State::Browse)
                AtualizaTotaisDaConta(d);
            cps.refresh();
        }
        if (d.CPSTOTAL) {
            d.CPSTOTAL->close();
            d.CPSTOTAL->open();
        }
    };
    try {
        passo();
    } catch (...) {
        solta();
        try {
            atualiza();
        } catch (const std::exception&) {
            // The failure of the move itself is the one the user is told about.
        }
        throw;
    }
    solta();
    atualiza();
}

void TCad_CPS::ofereceItensEmEdicao(const QString& procedimento)
{
    const auto oferece = [](db::DataSet* itens, const QString& inicio, const char* nome, const char* codigo) {
        if (!itens || !editando(*itens))
            return;
        // An item the user has not filled or changed holds nothing to store: a new row with
        // no code yet, or an item opened for a change and left as it was, is let go silently.
        if (!itemAlterado(*itens, codigo)) {
            itens->cancel();
            return;
        }
        const QString pergunta = inicio + itens->field(QLatin1String(nome)).asString() + QStringLiteral("\nDeseja Gravar?");
        // What the user would not store is not stored by leaving either.
        if (ui::Dialogs::message(ui::Confirmation, pergunta, {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes)
            itens->post();
        else
            itens->cancel();
    };
    oferece(Dados->CPS2, procedimento, "NOMEPROCEDIMENTO", "CODIGOAMB");
    oferece(Dados->CPS3,
            QStringLiteral("Atenção. Você esta saindo da conta atual\nExiste item de Material/Medicamento em Edição.\n"),
            "A_NOME", "CODIGOMM");
}

void TCad_CPS::Button1Click(Direcao direcao)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    ofereceItensEmEdicao(
        QStringLiteral("Atenção. Você esta saindo da conta atual - \nExiste item de Procedimento em Edição.\n"));
    const qint64 atual = chaveAtual(cps);
    const auto naChave = [this](qint64 chave) {
        reabreCabecalho(QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS"), {{kChave, chave}});
    };
    moveCabecalho([&] {
        if (!priv->lbFiltro->text().isEmpty()) {
            db::DataSet& lista = *d.CPSPesquisa;
            switch (direcao) {
            case Direcao::Primeiro: lista.first(); break;
            case Direcao::Anterior: lista.prior(); break;
            case Direcao::Proximo: lista.next(); break;
            case Direcao::Ultimo: lista.last(); break;
            }
            if (!lista.isEmpty())
                naChave(lista.field(kChave).value().toLongLong());
        } else if (const qint64 chave = destino(direcao, atual)) {
            naChave(chave);
        } else if (direcao == Direcao::Anterior || direcao == Direcao::Proximo) {
            naChave(atual);
            ui::Dialogs::warning(direcao == Direcao::Anterior ? QStringLiteral("Atenção vc Já esta no Inicio do Arquivo")
                                                              : QStringLiteral("Atenção vc Já esta no Final do Arquivo"));
        } else {
            naChave(0);
        }
    });
    adaptaAoConvenio();
}
