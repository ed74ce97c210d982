// Moving the record to the first, previous, next or last attendance, or along the list of
// an active filter.
#include <QLabel>
#include <QScopeGuard>

#include "core/xRotinasNavegacao.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/xCadCPS.h"

namespace {

const QString kChave = QStringLiteral("CODIGOCPS");
const QString kTabela = QStringLiteral("CPS1");
const QString kGerador = QStringLiteral("GEN_CPS1");
constexpr int kLinhaCondicao = 4;
// How far below a key (or below the generator) a move still looks for a stored attendance.
constexpr qint64 kJanela = 500;

void reabre(db::DataSet& cps, const FiltroRegistro& filtro)
{
    cps.close();
    AplicaFiltro(cps, kLinhaCondicao, filtro);
    cps.open();
}

void reabreNaChave(db::DataSet& cps, qint64 chave)
{
    reabre(cps, FiltroRegistro{QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS"), {{kChave, chave}}});
}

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

}  // namespace

void TCad_CPS::Button1Click(Direcao direcao)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const qint64 atual = chaveAtual(cps);

    // The move repaints once, at its end: the controls stay still and the header's change
    // rules wait for the new attendance.
    std::vector<db::DataSet*> parados{d.CPS1, d.CPS2, d.CPS3};
    for (db::DataSet* ds : parados)
        ds->disableControls();
    auto mudanca = std::move(DataSource->onDataChange);
    DataSource->onDataChange = nullptr;
    const auto restaura = qScopeGuard([&] {
        for (db::DataSet* ds : parados)
            ds->enableControls();
        DataSource->onDataChange = std::move(mudanca);
        if (cps.active())
            cps.refresh();
        if (d.CPSTOTAL) {
            d.CPSTOTAL->close();
            d.CPSTOTAL->open();
        }
    });

    if (!lbFiltro->text().isEmpty()) {
        db::DataSet& lista = *d.CPSPesquisa;
        switch (direcao) {
        case Direcao::Primeiro: lista.first(); break;
        case Direcao::Anterior: lista.prior(); break;
        case Direcao::Proximo: lista.next(); break;
        case Direcao::Ultimo: lista.last(); break;
        }
        if (!lista.isEmpty())
            reabreNaChave(cps, lista.field(kChave).value().toLongLong());
    } else if (const qint64 chave = destino(direcao, atual)) {
        reabreNaChave(cps, chave);
    } else if (direcao == Direcao::Anterior || direcao == Direcao::Proximo) {
        reabreNaChave(cps, atual);
        ui::Dialogs::warning(direcao == Direcao::Anterior ? QStringLiteral("Atenção vc Já esta no Inicio do Arquivo")
                                                          : QStringLiteral("Atenção vc Já esta no Final do Arquivo"));
    } else {
        reabreNaChave(cps, 0);
    }
    MudaCorObrigatorio();
}
