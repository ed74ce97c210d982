// The box that tells who created a record and who changed it last, from the audit
// columns the caller read from the record (user codes, dates, addresses, versions).
#pragma once

#include <QString>

// Both users empty: the information "Sem dados da auditoria do Registro!" and a silent
// stop of the caller's action (db::Abort).
void MostraAuditoria(const QString& usuarioInclusao, const QString& usuarioAlteracao, const QString& dataInclusao,
                     const QString& dataAlteracao, const QString& ipInclusao, const QString& versaoInclusao,
                     const QString& ipAlteracao, const QString& versaoAlteracao);

// The text of the box, without showing it.
QString TextoAuditoria(const QString& usuarioInclusao, const QString& usuarioAlteracao, const QString& dataInclusao,
                       const QString& dataAlteracao, const QString& ipInclusao, const QString& versaoInclusao,
                       const QString& ipAlteracao, const QString& versaoAlteracao);
