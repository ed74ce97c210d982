/*
 * Assembles the widgets that a scale form shows around its own questions and looks up the patient
 * behind an attendance. MontaProtocolo creates one entry form and copies its pages, grid and
 * buttons into the members, which are null until it has run. The two lookups take the dataset's
 * own connection and transaction, so they see what that transaction sees.
 */
#include "inpatient/scales/xProtocoloEscala.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EntryForm.h"

void ProtocoloEscala::MontaProtocolo(QWidget* dono, QVBoxLayout* layout, db::DataSource* fonte, const QString& chave,
                                     const QString& campoData)
{
    Protocolo = new ui::EntryForm(dono);
    Protocolo->setDataSource(fonte);
    Protocolo->setKeyFields(chave);
    Protocolo->deleteQuestion = QStringLiteral("Gostaria realmente de excluir o registro?");
    layout->addWidget(Protocolo);

    // From here on the members are aliases of widgets that the entry form made, so they are valid
    // only as long as Protocolo is.
    PageControl1 = Protocolo->PageControl;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = Protocolo->TabLista;
    TabSheet1 = Protocolo->TabCadastro;
    // indexOf finds the place of each page, so the titles stay right whatever order the entry form
    // adds its tabs in.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), QStringLiteral("Listagem"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), QStringLiteral("Cadastro"));
    DBGrid1 = Protocolo->Grid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridReadOnly(true);
    DBGrid1->addColumn(campoData, QStringLiteral("Data/Hora"), 110);
    // The cast gives null for a missing layout or one of another kind, and the heading is then
    // left out.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TabSheet2->layout()))
        lista->insertWidget(0, new QLabel(QStringLiteral("Resultados Anteriores"), TabSheet2));

    Estado = Protocolo->Estado;
    Button1 = Protocolo->Primeiro;
    Button2 = Protocolo->Anterior;
    Button3 = Protocolo->Proximo;
    Button4 = Protocolo->Ultimo;
    Incluir = Protocolo->Incluir;
    Alterar = Protocolo->Alterar;
    Excluir = Protocolo->Excluir;
    Excluir->setToolTip(QStringLiteral("Excluir Registro"));
    Confirmar = Protocolo->Confirmar;
    NaoConfirmar = Protocolo->NaoConfirmar;
    // Has to follow the assignments above, since it receives the button pointers themselves.
    CarregaBotoesNavegacao(Button1, Button2, Button3, Button4, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
}

void ConexaoDaEscala(db::Database*& banco, db::Transaction*& transacao)
{
    // Both pointers are replaced together: a transaction passed without a database is overwritten,
    // while one passed with a database is kept. Without Dados both stay as they came.
    if (!banco && Dados) {
        banco = Dados->conexoes().Fatura;
        transacao = Dados->conexoes().TransFatura;
    }
}

int ProtocoloEscala::PacienteDoAtendimento(db::DataSet& ds, int codigoCPS)
{
    if (!ds.database())
        return 0;
    db::Statement paciente(*ds.database(), ds.transaction());
    paciente.setSql(QStringLiteral("select codigopac from cps1 where codigocps = :CODIGOCPS"));
    paciente.param(QStringLiteral("CODIGOCPS")).setValue(codigoCPS);
    paciente.execute();
    // A missing row gives 0, and so does a null patient code, because toInt turns null into 0.
    return paciente.next() ? paciente.value(0).toInt() : 0;
}

QDate ProtocoloEscala::NascimentoPaciente(db::DataSet& ds, int codigoPAC)
{
    if (!ds.database())
        return {};
    db::Statement nascimento(*ds.database(), ds.transaction());
    nascimento.setSql(QStringLiteral("SELECT NASC FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
    nascimento.param(QStringLiteral("CODIGOPAC")).setValue(codigoPAC);
    nascimento.execute();
    // A null NASC is treated like a missing patient, and the time part of the stored value is
    // dropped.
    if (nascimento.next() && !nascimento.value(0).isNull())
        return nascimento.value(0).toDateTime().date();
    return {};
}
