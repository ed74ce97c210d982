// Rules of the attendance's exam and procedure requests (CPS6) and of the patient's
// exams (ExamPaciente): the locks of the prescription and of the concluded appointment,
// defaults and stamps, the code checked against the plan's fee tables with the patient's
// sex and age, the exam kind, and the SUS exams posted straight into the account.
#pragma once

#include <QObject>
#include <QString>

#include "platform/db/DataSet.h"

class TDados;

class TRegrasPedidoExame : public QObject {
    Q_OBJECT
public:
    explicit TRegrasPedidoExame(TDados& dados);
    void Liga();

    void CPS6BeforeInsert(db::DataSet& ds);
    void CPS6AfterInsert(db::DataSet& ds);
    void CPS6BeforeEdit(db::DataSet& ds);
    void CPS6AfterEdit(db::DataSet& ds);
    void CPS6BeforePost(db::DataSet& ds);
    void CPS6AfterPost(db::DataSet& ds);
    void CPS6AfterDelete(db::DataSet& ds);
    void CPS6BeforeDelete(db::DataSet& ds);
    void IBDataSet1CODIGOAMBValidate(db::Field& campo);

    void ExamPacienteAfterInsert(db::DataSet& ds);
    void ExamPacienteCODIGOAMBValidate(db::Field& campo);

    // Posts the request CPS6 stands on into the attendance's account (CPS2) unless the
    // account holds that code of that SUS group already. The account's own rules
    // complete and price the item; when they refuse it, or the post fails, the item is
    // dropped and the user is told the exam is not in the account. True when posted.
    bool LancaExameNaConta();

    // The prescription whose lock is making its own requests (0: none): a new request
    // of that prescription passes the lock check while it is set. Set by TPedidosDicom.
    qint64 PrescricaoEmTrava = 0;

private:
    // Refuses (warning, Abort) when the prescription is locked.
    void ConfereTravaPrescricao(const QVariant& prescricao);
    void ConfereAtendimentoFinalizado();
    bool ContaDoSUSDiretoNaConta();

    TDados& d;
};
