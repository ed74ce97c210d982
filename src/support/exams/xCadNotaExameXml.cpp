// The request handed to the outside laboratory system as a file ("Exportação XML" of the
// item grid and of the request list).
#include <QAction>
#include <QDir>
#include <QSaveFile>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/exams/xCadNotaExame.h"
#include "support/exams/xPedidoLaboratorioXml.h"

// Both grids must exist, so this belongs after CriaTela. The two actions lead to the same method,
// which exports the current row of Exames1, whichever grid the menu was opened on.
void TCad_NotaExame::LigaExportacaoXml()
{
    for (ui::DBGrid* grade : {GradeItens, GradeLista}) {
        auto* acao = new QAction(QString::fromUtf8("Exportação XML"), grade);
        acao->setObjectName(QStringLiteral("ExportacaoXML"));
        grade->addAction(acao);
        // With this policy Qt builds the context menu from the grid's own actions, so no menu code
        // is needed.
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        ui::connect(acao, &QAction::triggered, this, [this] { ExportacaoXMLClick(); });
    }
}

// Reads the header without testing for a row; the caller must make sure that Exames1 stands on
// one.
PedidoLaboratorio TCad_NotaExame::PedidoParaLaboratorio()
{
    db::DataSet& e1 = *Exames1;
    PedidoLaboratorio p;
    p.numero = e1.field(QStringLiteral("A_NOTAMED")).asInteger();
    p.datahora = e1.field(QStringLiteral("DATAHORA")).asDateTime();
    // Number and state are joined by a hyphen, as in 12345-BA.
    p.crm = e1.field(QStringLiteral("A_CREMEB")).asString() + QLatin1Char('-') + e1.field(QStringLiteral("UFCREMEB")).asString();
    p.nomeMedico = e1.field(QStringLiteral("A_NOME")).asString();
    if (Dados->Empresas && Dados->Empresas->active())
        p.unidade = Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString();

    // The patient of the request's own attendance, whatever the shared datasets stand on.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT P.A_NOME, P.NASC, P.SEXO, P.ENDERECO, P.NUMERO, P.CIDADE, P.UF, P.CEP, P.A_CPF, "
                            "P.IDENTIDADE, C.MATRICULA FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(e1.field(QStringLiteral("CODIGOCPS")).value());
    q.execute();
    // If no patient is found, that part stays blank and the items are still added.
    if (q.next()) {
        PacientePedidoLaboratorio& pac = p.paciente;
        pac.nome = q.value(QStringLiteral("A_NOME")).toString();
        pac.nascimento = q.value(QStringLiteral("NASC")).toDate();
        pac.sexo = q.value(QStringLiteral("SEXO")).toString();
        pac.endereco = q.value(QStringLiteral("ENDERECO")).toString();
        pac.numero = q.value(QStringLiteral("NUMERO")).toString();
        pac.cidade = q.value(QStringLiteral("CIDADE")).toString();
        pac.uf = q.value(QStringLiteral("UF")).toString();
        pac.cep = q.value(QStringLiteral("CEP")).toString();
        pac.cpf = q.value(QStringLiteral("A_CPF")).toString();
        pac.rg = q.value(QStringLiteral("IDENTIDADE")).toString();
        pac.matricula = q.value(QStringLiteral("MATRICULA")).toString();
        q.close();
    }

    db::DataSet& e2 = *Exames2;
    // Returns before the controls are disabled, so this exit has nothing to restore.
    if (!e2.active() || e2.isEmpty())
        return p;
    // The loop moves the dataset the item grid shows. The controls are off meanwhile, and the
    // user's row is restored before they come back, so the grid neither flickers nor loses its
    // place.
    const auto marca = e2.bookmark();
    e2.disableControls();
    e2.first();
    while (!e2.eof()) {
        p.itens.append({e2.field(QStringLiteral("LAB")).asString(), e2.field(QStringLiteral("A_DATA1")).asDate()});
        e2.next();
    }
    e2.gotoBookmark(marca);
    e2.enableControls();
    return p;
}

void TCad_NotaExame::ExportacaoXMLClick()
{
    // Both datasets must be browsing, so a request or item still being typed is not exported;
    // otherwise the click does nothing.
    if (!Exames1->active() || Exames1->isEmpty() || Exames1->state() != db::State::Browse ||
        Exames2->state() != db::State::Browse)
        return;
    const PedidoLaboratorio pedido = PedidoParaLaboratorio();
    // The first call returns the clock and the second reads it.
    const QByteArray arquivo = ArquivoPedidoLaboratorio(pedido, RelogioExportacaoXml()());
    const QString pasta = PastaXmlLaboratorio();
    // The name uses the request's own number and date, not the time of export.
    const QString caminho = QDir(pasta).filePath(NomeArquivoPedidoLaboratorio(pedido.numero, pedido.datahora));
    // The default folder is ours to make; a configured one must exist.
    if (pasta == PastaXmlLaboratorioPadrao())
        QDir().mkpath(pasta);
    // QSaveFile writes to a temporary file and puts it in place on commit, so the other system
    // does not pick up half a request. If a step fails, the rest are skipped and an earlier file
    // of that name stays as it was.
    QSaveFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(arquivo) != arquivo.size() || !saida.commit()) {
        ui::Dialogs::error(QString::fromUtf8("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
        return;
    }
    ui::Dialogs::information(QStringLiteral("Arquivo XML gerado com sucesso!"));
}
