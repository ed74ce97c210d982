// "Solicitação de Exames" of the attendance record's print menus: the procedure items of
// the attendance Dados.CPS1 stands on (all, one kind, or one selected item), with the
// requester and its council, the collection material, the exam kind and the patient's
// receipt. Kept by its first caller; each print clears what the previous one computed.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
}  // namespace report

class TFicha_SOLEXAME1 : public report::Report {
public:
    TFicha_SOLEXAME1();
    ~TFicha_SOLEXAME1() override;

    static TFicha_SOLEXAME1& Instancia();

    // The items printed next: of the attendance; of one kind when `tipo` is given; only
    // the item `codigo` (its CPS2.INDICE) when it is not 0.
    void Selecao(int codigocps, const QString& tipo, int codigo);
    // Renders (each pass reads the items and closes them again after).
    void Prepara();

    bool ExameSelecionado = false;
    bool NaoExibirProfnoProc = false;
    int Linha = 0;

    db::DataSet* CPS;   // the items
    report::Band *Titulo, *Itens, *Fechamento, *Recibo;
    report::Label *w_Endereco, *w_Endereco1, *w_MedicoSol, *w_MedicoSolNome, *w_Plano, *w_Apelido, *w_NomePac, *w_Idade,
        *w_Matricula, *LabelMatricula, *LabelExames, *w_Empresa, *w_DataEntrega, *LabelProcedencia, *LabelEntrega,
        *LabelEntrega2, *LabelNatExame;
    report::Label *w_ContServ, *w_CodigoAMB, *w_Nome, *w_TipoProc, *w_MatColeta;
    QList<report::Label*> w_Var;   // w_Var1 .. w_Var9
    report::Label *w_Fechamento, *QRLabel73;
    QList<report::Label*> Autorizacao;   // the patient's authorization block of the receipt
    // What the items' bands printed, in order (kind and name per item), for the readers.
    QStringList TiposImpressos;

private:
    void QuickRepBeforePrint();
    void ItensBeforePrint();
    void restaura();

    int codigocps_ = 0;
    int codigo_ = 0;
    QString tipo_;
    int contador_ = 0;
    QString ultimoCodigo_, ultimoMedico_;
    QVariant planoAntes_;
};

// The exam request of the record's print menus for one attendance (Dados.CPS1 is put on
// it for the print and back after); previewed, or printed when `direto`.
void ImprimeSolicitacaoExames(int codigocps, const QString& tipo, int codigo, bool direto);
