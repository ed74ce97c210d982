// Audit stamps: who changed a row, when, from which workstation and with which version.
// Two generations of columns stay in use; the older one differs by table.
#include "data/xDados.h"

#include <QDateTime>

namespace {

enum class Quando { Agora, Hoje };

struct Carimbo {
    QStringList usuario;   // columns that take the user's code
    QString data;          // the date (and time) column
    Quando quando = Quando::Agora;
    QString hora;          // a separate time-of-day column
    QString ip;
    QString versao;
};

// A time of day as the other programs store and read it: on 30/12/1899.
QDateTime horaDoDia(const QTime& t)
{
    return QDateTime(QDate(1899, 12, 30), t);
}

void aplica(db::DataSet& ds, const Carimbo& c, int usuario)
{
    const auto set = [&ds](const QString& coluna, const QVariant& valor) {
        if (coluna.isEmpty())
            return;
        if (db::Field* f = ds.findField(coluna))
            f->setValue(valor);
    };
    for (const QString& coluna : c.usuario)
        set(coluna, usuario);
    const QDateTime agora = QDateTime::currentDateTime();
    set(c.data, c.quando == Quando::Hoje ? QDateTime(agora.date(), QTime(0, 0)) : agora);
    set(c.hora, horaDoDia(agora.time()));
    set(c.ip, IPLocal);
    set(c.versao, VersaoPrograma);
}

const Carimbo novaInclusao{{"USER1"}, "DATAUSER1", Quando::Agora, {}, "IP1", "VERSAO1"};
const Carimbo novaAlteracao{{"USER2"}, "DATAUSER2", Quando::Agora, {}, "IP2", "VERSAO2"};
const Carimbo antigaInclusao{{"USER1"}, "DATA1", Quando::Agora, {}, "IP", "VERSAO"};
const Carimbo antigaAlteracao{{"USER2"}, "DATA2", Quando::Agora, {}, "IP1", "VERSAO1"};

}  // namespace

int TDados::UsuarioLogado() const
{
    if (!Vendedor || !Vendedor->active() || Vendedor->isEmpty())
        return 0;
    return Vendedor->field(QStringLiteral("CODIGO")).asInteger();
}

void TDados::CarimbaInclusao(db::DataSet& dataSet, Geracao geracao)
{
    Carimbo c = geracao == Geracao::Nova ? novaInclusao : antigaInclusao;
    if (geracao == Geracao::Antiga && !dataSet.findField(c.data))
        c.data = QStringLiteral("DATAUSER1");
    aplica(dataSet, c, UsuarioLogado());
}

void TDados::CarimbaAlteracao(db::DataSet& dataSet, Geracao geracao)
{
    Carimbo c = geracao == Geracao::Nova ? novaAlteracao : antigaAlteracao;
    if (geracao == Geracao::Antiga && !dataSet.findField(c.data))
        c.data = QStringLiteral("DATAUSER2");
    aplica(dataSet, c, UsuarioLogado());
}

// The stamps this module's handlers write, exactly as each table keeps them. Insert
// stamps go in right after the insert (the registries' user columns are required, so
// they must be there before the post); edit stamps when editing begins.
void TDados::LigaCarimbos()
{
    const auto liga = [this](db::DataSet::Event& evento, Carimbo c) {
        Encadeia(evento, [this, c = std::move(c)](db::DataSet& d) { aplica(d, c, UsuarioLogado()); });
    };

    liga(Paciente->afterInsert, {{"CODIGO", "A_CODIGO1", "USER1"}, "DATA1", Quando::Agora, {}, "IP", "VERSAO"});
    liga(Paciente->afterEdit, {{"A_CODIGO1", "USER2"}, "DATA2", Quando::Agora, {}, "IP1", "VERSAO1"});

    liga(Medicos->afterInsert, {{"CODIGO", "A_CODIGO1"}, "DATA1", Quando::Agora, {}, "IP", "VERSAO"});
    liga(Medicos->afterEdit, {{"A_CODIGO1"}, "DATA2", Quando::Agora, {}, "IP1", "VERSAO1"});

    liga(CPS3->afterEdit, {{"USER2"}, "DATA2", Quando::Agora, {}, "IP1", "VERSAO1"});

    liga(ATENDIMENTOOBS->afterInsert, {{"USER1"}, "DATAUSER1", Quando::Agora, {}, {}, "VERSAO"});
    liga(ATENDIMENTOOBS->afterEdit, {{"USER2"}, "DATAUSER2", Quando::Agora, {}, {}, "VERSAO1"});

    liga(Frases->afterInsert, {{"USER1"}, "DATA1"});
    liga(Frases->afterEdit, {{"USER2"}, "DATA2"});

    liga(CPSControle->afterInsert, {{"USER1"}, "DATA1", Quando::Hoje});
    liga(CPSControle->afterEdit, {{"USER2"}, "DATA2", Quando::Hoje});

    liga(Inter4->afterInsert, {{"CODIGO"}, "DATA", Quando::Hoje, "HORA"});

    liga(MMPreco->afterInsert, {{"CODIGO"}});
}
