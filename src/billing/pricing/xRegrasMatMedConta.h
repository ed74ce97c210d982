// The rules of the material and medicine items of an outpatient, emergency or other
// non-inpatient account (Dados.CPS3): defaults of a new item, the guards of a sent,
// locked or concluded account, the product's validation and price for the attendance's
// plan, the total, the repeated-product question and the private plan's disallowance,
// and the date, time and amount checks.
//
// LigaRegrasItensConta installs them with the procedure item rules (the delete guard and
// the commit-and-refresh after a post or delete are those of the procedure items).
// Whoever appends an item to Dados.CPS3, assigns its CODIGOMM and posts, gets the item
// priced; every refusal shows its message and throws db::Abort.
#pragma once

#include <QObject>
#include <QSet>

#include "billing/pricing/xConsultasPreco.h"

class TDados;

namespace db {
class DataSet;
class Field;
}  // namespace db

void LigaRegrasMatMedConta(TDados& dados);
class TRegrasMatMedConta;
// The rules installed on `dados` (null before LigaRegrasMatMedConta).
TRegrasMatMedConta* RegrasMatMedConta(TDados& dados);

class TRegrasMatMedConta : public QObject {
    Q_OBJECT
public:
    explicit TRegrasMatMedConta(TDados& dados);
    ~TRegrasMatMedConta() override;

    void CPS3AfterInsert(db::DataSet& ds);
    void CPS3BeforeEdit(db::DataSet& ds);   // also before insert
    void CPS3BeforePost(db::DataSet& ds);
    // What the post does to the item's own fields (the private account's disallowance of
    // its total), without writing or locking anything: also for a repricing that writes the
    // item itself.
    void AjustaParaGravar(db::DataSet& ds);

    void CPS3CODIGOMMValidate(db::Field& f);
    void CPS3DATAValidate(db::Field& f);
    void CPS3HORAValidate(db::Field& f);
    void CPS3GLOSAValidate(db::Field& f);
    void CPS3REPRESENTAValidate(db::Field& f);

    // The business unit the last new item or accepted product asked for (user.ini's
    // default, then the product's UN); 0 when none. The item shows it, never stores it.
    int unidadeNegocio() const { return unidadeNegocio_; }

private:
    void verificaRestricao(int codigo);
    void verificaListaDoPlano(int codigo, const QString& nome);
    // Step of the plan's generic rule: true when the item moved to another product.
    bool aplicaGenerico(int codigo, util::Exact& preco);
    util::Currency totalDoItem();
    void posicionaConvenio();
    int tipoAtendimento();
    [[noreturn]] void recusa();

    TDados& d;
    TConsultasPreco sql_;
    // Products of the generic chain being validated: one met again ends the chain.
    QSet<int> cadeia_;
    int unidadeNegocio_ = 0;
};
