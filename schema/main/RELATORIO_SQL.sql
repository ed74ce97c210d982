-- The users' SQL reports run as the user WS_RELATORIO under the role RELATORIO_SQL, which
-- may only read: SELECT on every table and view but those that keep a secret, which it
-- reads through the VW_ views below (without the secret columns, and without the secret
-- parameters' rows), and nothing else: no generator, no procedure, no write.
-- The block runs on every schema update, so that tables added later are granted, the views
-- follow their tables' columns and any other privilege given to the role or its user by
-- hand is taken back.
CREATE ROLE RELATORIO_SQL;

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE papel VARCHAR(63) CHARACTER SET NONE = 'RELATORIO_SQL';
    DECLARE usuario VARCHAR(63) CHARACTER SET NONE = 'WS_RELATORIO';
    DECLARE tabela VARCHAR(63) CHARACTER SET NONE;
    DECLARE coluna VARCHAR(63) CHARACTER SET NONE;
    DECLARE colunas VARCHAR(30000) CHARACTER SET NONE;
    DECLARE fonte VARCHAR(30000) CHARACTER SET NONE;
    DECLARE tipo SMALLINT;
    DECLARE concedido SMALLINT;
BEGIN
    -- The views of the tables that keep secrets: every column but the secret ones; of the
    -- parameters, no row whose name marks a secret (the names the parameter editor masks).
    FOR SELECT T FROM (
            SELECT 'USUARIOS' T FROM RDB$DATABASE UNION ALL SELECT 'EMPRESAS' FROM RDB$DATABASE
            UNION ALL SELECT 'CONVENIO' FROM RDB$DATABASE UNION ALL SELECT 'XL_CONVENIO' FROM RDB$DATABASE
            UNION ALL SELECT 'SERVIDOREMAIL' FROM RDB$DATABASE UNION ALL SELECT 'MEDICOS' FROM RDB$DATABASE
            UNION ALL SELECT 'EMPRESACONFIG' FROM RDB$DATABASE)
        INTO :tabela DO
    BEGIN
        colunas = NULL;
        FOR SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F
            WHERE F.RDB$RELATION_NAME = :tabela
              AND TRIM(:tabela) || '.' || TRIM(F.RDB$FIELD_NAME) NOT IN (
                  'USUARIOS.SENHA', 'USUARIOS.SMTPSENHA',
                  'EMPRESAS.SENHA', 'EMPRESAS.SENHASMTP', 'EMPRESAS.TOKEN', 'EMPRESAS.TOKENPRONTUARIO',
                  'CONVENIO.SENHAPRESTADOR', 'XL_CONVENIO.SENHAPRESTADOR',
                  'SERVIDOREMAIL.SENHA', 'MEDICOS.SENHADICOM')
            ORDER BY F.RDB$FIELD_POSITION
            INTO :coluna DO
            colunas = COALESCE(colunas || ', ', '') || '"' || coluna || '"';
        IF (colunas IS NOT NULL) THEN
        BEGIN
            fonte = 'SELECT ' || colunas || ' FROM "' || tabela || '"';
            IF (tabela = 'EMPRESACONFIG') THEN
                fonte = fonte || ' WHERE NOT (COALESCE(PARAMETRO, '''') CONTAINING ''SENHA'''
                    || ' OR COALESCE(PARAMETRO, '''') CONTAINING ''PASSWORD'' OR COALESCE(PARAMETRO, '''') CONTAINING ''PASSWD'''
                    || ' OR COALESCE(PARAMETRO, '''') CONTAINING ''PWD'' OR COALESCE(PARAMETRO, '''') CONTAINING ''TOKEN'''
                    || ' OR COALESCE(PARAMETRO, '''') CONTAINING ''APIKEY'' OR COALESCE(PARAMETRO, '''') CONTAINING ''API_KEY'''
                    || ' OR COALESCE(PARAMETRO, '''') CONTAINING ''CHAVEAPI'' OR COALESCE(PARAMETRO, '''') CONTAINING ''PRIVATEKEY'''
                    || ' OR COALESCE(PARAMETRO, '''') CONTAINING ''CLIENTKEY'''
                    || ' OR UPPER(COALESCE(PARAMETRO, '''')) LIKE ''%\_PASS'' ESCAPE ''\'''
                    || ' OR (COALESCE(PARAMETRO, '''') CONTAINING ''SECRET'' AND COALESCE(PARAMETRO, '''') NOT CONTAINING ''SECRETARI''))';
            IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS R
                            WHERE R.RDB$RELATION_NAME = 'VW_' || :tabela AND TRIM(R.RDB$VIEW_SOURCE) = :fonte)) THEN
                EXECUTE STATEMENT 'CREATE OR ALTER VIEW "VW_' || tabela || '" AS ' || fonte;
        END
    END

    -- What the role holds beyond SELECT on relations, and anything given to its user
    -- directly, is taken back.
    FOR SELECT DISTINCT TRIM(P.RDB$RELATION_NAME), P.RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES P
        WHERE ((P.RDB$USER = :papel AND P.RDB$USER_TYPE = 13 AND (P.RDB$PRIVILEGE <> 'S' OR P.RDB$OBJECT_TYPE <> 0))
               OR (P.RDB$USER = :usuario AND P.RDB$USER_TYPE = 8 AND P.RDB$PRIVILEGE <> 'M'))
        INTO :tabela, :tipo DO
    BEGIN
        fonte = CASE tipo
                    WHEN 0 THEN 'ALL ON "' || tabela || '"'
                    WHEN 5 THEN 'EXECUTE ON PROCEDURE "' || tabela || '"'
                    WHEN 15 THEN 'EXECUTE ON FUNCTION "' || tabela || '"'
                    WHEN 14 THEN 'USAGE ON SEQUENCE "' || tabela || '"'
                    WHEN 7 THEN 'USAGE ON EXCEPTION "' || tabela || '"'
                    WHEN 18 THEN 'EXECUTE ON PACKAGE "' || tabela || '"'
                END;
        IF (fonte IS NOT NULL) THEN
        BEGIN
            EXECUTE STATEMENT 'REVOKE ' || fonte || ' FROM ROLE "' || papel || '"';
            EXECUTE STATEMENT 'REVOKE ' || fonte || ' FROM USER "' || usuario || '"';
        END
    END

    -- SELECT on every table but those that keep secrets, on the views above, and on each
    -- other view that reads only such tables and those views: no view of another view, no
    -- view that calls a procedure or draws from a generator.
    FOR SELECT TRIM(R.RDB$RELATION_NAME),
               IIF(R.RDB$RELATION_NAME NOT IN ('USUARIOS', 'EMPRESAS', 'CONVENIO', 'XL_CONVENIO', 'SERVIDOREMAIL',
                                               'MEDICOS', 'EMPRESACONFIG')
                   AND (R.RDB$VIEW_BLR IS NULL
                        OR R.RDB$RELATION_NAME IN ('VW_USUARIOS', 'VW_EMPRESAS', 'VW_CONVENIO', 'VW_XL_CONVENIO',
                                                   'VW_SERVIDOREMAIL', 'VW_MEDICOS', 'VW_EMPRESACONFIG')
                        OR NOT EXISTS (
                            SELECT 1 FROM RDB$DEPENDENCIES D
                            WHERE D.RDB$DEPENDENT_NAME = R.RDB$RELATION_NAME
                              AND (D.RDB$DEPENDED_ON_TYPE IN (5, 14, 15, 18)
                                   OR (D.RDB$DEPENDED_ON_TYPE IN (0, 1)
                                       AND (D.RDB$DEPENDED_ON_NAME IN ('USUARIOS', 'EMPRESAS', 'CONVENIO', 'XL_CONVENIO',
                                                                       'SERVIDOREMAIL', 'MEDICOS', 'EMPRESACONFIG')
                                            OR EXISTS (SELECT 1 FROM RDB$RELATIONS V
                                                       WHERE V.RDB$RELATION_NAME = D.RDB$DEPENDED_ON_NAME
                                                         AND V.RDB$VIEW_BLR IS NOT NULL
                                                         AND V.RDB$RELATION_NAME NOT IN (
                                                             'VW_USUARIOS', 'VW_EMPRESAS', 'VW_CONVENIO', 'VW_XL_CONVENIO',
                                                             'VW_SERVIDOREMAIL', 'VW_MEDICOS', 'VW_EMPRESACONFIG'))))))),
                   1, 0),
               IIF(EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P
                           WHERE P.RDB$USER = :papel AND P.RDB$USER_TYPE = 13 AND P.RDB$PRIVILEGE = 'S'
                             AND P.RDB$RELATION_NAME = R.RDB$RELATION_NAME), 1, 0)
        FROM RDB$RELATIONS R
        WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0
        INTO :tabela, :tipo, :concedido DO
    BEGIN
        IF (tipo = 1 AND concedido = 0) THEN
            EXECUTE STATEMENT 'GRANT SELECT ON "' || tabela || '" TO ROLE "' || papel || '"';
        IF (tipo = 0 AND concedido = 1) THEN
            EXECUTE STATEMENT 'REVOKE ALL ON "' || tabela || '" FROM ROLE "' || papel || '"';
    END

    IF (NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P
                    WHERE P.RDB$USER = :usuario AND P.RDB$USER_TYPE = 8 AND P.RDB$RELATION_NAME = :papel
                      AND P.RDB$PRIVILEGE = 'M')) THEN
        EXECUTE STATEMENT 'GRANT "' || papel || '" TO USER "' || usuario || '"';
END^
SET TERM ; ^
