-- The one list of what keeps a secret, read by the SQL reports' role (RELATORIO_SQL.sql),
-- by the parameter editor's masking and by the test that reviews every column of the schema.
--   MARCA        a pattern (LIKE, upper case, escape \) of a secret's name: a parameter so
--                named is masked and left out of the reports; a column so named is reviewed.
--                EXCETO: a pattern of the names the mark does not take.
--   REVISAO      a pattern of a column's name that asks for a review, not a parameter's.
--   TABELA       a table the reports do not read at all.
--   COLUNA       TABELA.COLUNA: a secret column; the reports read its table through the
--                view VW_<TABELA>, without the secret columns.
--   LINHAS       TABELA.COLUNA: the rows whose COLUNA is a secret's name (a MARCA) are left
--                out of the view VW_<TABELA>.
--   NAO_SEGREDO  TABELA.COLUNA: a column whose name has a mark, reviewed and not a secret,
--                and why (MOTIVO).
-- A column whose name has a mark and is not listed here fails the schema's review.
CREATE OR ALTER VIEW SEGREDOS (TIPO, NOME, EXCETO, MOTIVO) AS
SELECT CAST('MARCA' AS VARCHAR(12) CHARACTER SET UTF8), CAST('%SENHA%' AS VARCHAR(63) CHARACTER SET UTF8),
       CAST(NULL AS VARCHAR(63) CHARACTER SET UTF8), CAST(NULL AS VARCHAR(200) CHARACTER SET UTF8) FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%PASSWORD%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%PASSWD%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%PWD%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%TOKEN%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%APIKEY%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%API\_KEY%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%CHAVEAPI%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%PRIVATEKEY%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%CLIENTKEY%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%\_PASS', NULL, 'a senha de um serviço com o nome dele (tvcanalmed_pass)' FROM RDB$DATABASE
UNION ALL SELECT 'MARCA', '%SECRET%', '%SECRETARI%', 'secretaria (de saúde) não é segredo' FROM RDB$DATABASE
UNION ALL SELECT 'REVISAO', '%HASH%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'REVISAO', '%TEMPLATE%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'REVISAO', '%CHAVE%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'REVISAO', '%SEGREDO%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'REVISAO', '%BIOMETRI%', NULL, NULL FROM RDB$DATABASE
UNION ALL SELECT 'TABELA', 'FINGER', NULL, 'digitais cadastradas: dado biométrico' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'USUARIOS.SENHA', NULL, 'hash da senha de entrada no sistema' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'USUARIOS.SMTPSENHA', NULL, 'senha do e-mail do usuário' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'EMPRESAS.SENHA', NULL, 'senha da empresa' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'EMPRESAS.SENHASMTP', NULL, 'senha do e-mail da empresa' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'EMPRESAS.TOKEN', NULL, 'token de serviço externo' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'EMPRESAS.TOKENPRONTUARIO', NULL, 'token do prontuário externo' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'CONVENIO.SENHAPRESTADOR', NULL, 'senha do prestador no portal do plano' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'XL_CONVENIO.SENHAPRESTADOR', NULL, 'senha do prestador no portal do plano' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'SERVIDOREMAIL.SENHA', NULL, 'senha do servidor de e-mail' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'MEDICOS.SENHADICOM', NULL, 'senha do médico no servidor de imagens' FROM RDB$DATABASE
UNION ALL SELECT 'COLUNA', 'PACIENTE.SENHA', NULL, 'senha do paciente no site de resultados de exames' FROM RDB$DATABASE
UNION ALL SELECT 'LINHAS', 'EMPRESACONFIG.PARAMETRO', NULL, 'os parâmetros de nome de segredo' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'CPS2.SENHA', NULL, 'número da autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'CPS2.PRESENHA', NULL, 'número da pré-autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'INTER3.SENHA', NULL, 'número da autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'X_INTER3.SENHA', NULL, 'número da autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'SOLICITAGUIA2.SENHA', NULL, 'número da autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'SOLICITAGUIA2.PRESENHA', NULL, 'número da pré-autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'OPMEP.SENHA', NULL, 'número da autorização do plano' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'GUICHELISTA.SENHA', NULL, 'número da senha da fila de atendimento' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'USUARIOS.SOLICITASENHA', NULL, 'se o sistema pede a troca da senha' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'USUARIOS.FALHASSENHA', NULL, 'quantas vezes a senha foi errada' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'EMPRESAS.DATASTOKENTRADA', NULL, 'data de trava das entradas no estoque' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'CCIH.SECRETRAQUEAL', NULL, 'secreção traqueal' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'NOTAMED.HASH', NULL, 'resumo do documento assinado, que a impressão mostra' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'EVOLUCAOENF.HASH', NULL, 'resumo do documento assinado, que a impressão mostra' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'ALTA.HASH', NULL, 'resumo do documento assinado, que a impressão mostra' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'ADMISSAOMEDICA.HASH', NULL, 'resumo do documento assinado, que a impressão mostra' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'CPSOFTALMO.BIOMETRIAOD', NULL, 'biometria ocular (medidas do olho direito)' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'CPSOFTALMO.BIOMETRIAOE', NULL, 'biometria ocular (medidas do olho esquerdo)' FROM RDB$DATABASE
UNION ALL SELECT 'NAO_SEGREDO', 'CPS1.HASH', NULL, 'resumo do documento assinado, que a impressão mostra' FROM RDB$DATABASE;
