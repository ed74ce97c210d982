-- The users' SQL reports run as the user WS_RELATORIO under the role RELATORIO_SQL, which
-- may only read: SELECT on every table and view but those that keep a secret (the list in
-- SEGREDOS.sql), which it reads through the VW_ views below (without the secret columns,
-- and without the secret parameters' rows), and nothing else: no table the list keeps
-- whole, no generator, no procedure, no write.
-- The block runs on every schema update, so that tables added later are granted, the views
-- follow their tables' columns and the list, and any other privilege given to the role or
-- its user by hand is taken back.
CREATE ROLE RELATORIO_SQL;

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE papel VARCHAR(63) CHARACTER SET NONE = 'RELATORIO_SQL';
    DECLARE usuario VARCHAR(63) CHARACTER SET NONE = 'WS_RELATORIO';
    DECLARE tabela VARCHAR(63) CHARACTER SET NONE;
    DECLARE coluna VARCHAR(63) CHARACTER SET NONE;
    DECLARE linhas VARCHAR(200) CHARACTER SET NONE;
    DECLARE colunas VARCHAR(30000) CHARACTER SET NONE;
    DECLARE fonte VARCHAR(30000) CHARACTER SET NONE;
    DECLARE tipo SMALLINT;
    DECLARE concedido SMALLINT;
BEGIN
    -- The views of the tables that keep secret columns or rows: every column but the secret
    -- ones; of a table whose rows are named, no row named as a secret (the names the
    -- parameter editor masks).
    FOR SELECT DISTINCT SUBSTRING(S.NOME FROM 1 FOR POSITION('.' IN S.NOME) - 1) FROM SEGREDOS S
        WHERE S.TIPO IN ('COLUNA', 'LINHAS')
        INTO :tabela DO
    BEGIN
        colunas = NULL;
        FOR SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F
            WHERE F.RDB$RELATION_NAME = :tabela
              AND NOT EXISTS (SELECT 1 FROM SEGREDOS S
                              WHERE S.TIPO = 'COLUNA' AND S.NOME = TRIM(:tabela) || '.' || TRIM(F.RDB$FIELD_NAME))
            ORDER BY F.RDB$FIELD_POSITION
            INTO :coluna DO
            colunas = COALESCE(colunas || ', ', '') || '"' || coluna || '"';
        IF (colunas IS NOT NULL) THEN
        BEGIN
            fonte = 'SELECT ' || colunas || ' FROM "' || tabela || '"';
            linhas = NULL;
            SELECT FIRST 1 SUBSTRING(S.NOME FROM POSITION('.' IN S.NOME) + 1) FROM SEGREDOS S
                WHERE S.TIPO = 'LINHAS' AND S.NOME STARTING WITH TRIM(:tabela) || '.'
                INTO :linhas;
            IF (linhas IS NOT NULL) THEN
            BEGIN
                linhas = 'UPPER(COALESCE("' || tabela || '"."' || linhas || '", ''''))';
                fonte = fonte || ' WHERE NOT EXISTS (SELECT 1 FROM SEGREDOS S WHERE S.TIPO = ''MARCA'' AND '
                    || linhas || ' LIKE S.NOME ESCAPE ''\'' AND (S.EXCETO IS NULL OR '
                    || linhas || ' NOT LIKE S.EXCETO ESCAPE ''\''))';
            END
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

    -- SELECT on every table the list keeps nothing of, on the views above, and on each other
    -- view that reads only such tables and those views: no view of another view, no view
    -- that calls a procedure or draws from a generator.
    FOR SELECT TRIM(R.RDB$RELATION_NAME),
               IIF(NOT EXISTS (SELECT 1 FROM SEGREDOS S
                               WHERE S.TIPO IN ('TABELA', 'COLUNA', 'LINHAS')
                                 AND (S.NOME = TRIM(R.RDB$RELATION_NAME)
                                      OR S.NOME STARTING WITH TRIM(R.RDB$RELATION_NAME) || '.'))
                   AND (R.RDB$VIEW_BLR IS NULL
                        OR EXISTS (SELECT 1 FROM SEGREDOS S
                                   WHERE S.TIPO IN ('COLUNA', 'LINHAS')
                                     AND 'VW_' || S.NOME STARTING WITH TRIM(R.RDB$RELATION_NAME) || '.')
                        OR NOT EXISTS (
                            SELECT 1 FROM RDB$DEPENDENCIES D
                            WHERE D.RDB$DEPENDENT_NAME = R.RDB$RELATION_NAME
                              AND (D.RDB$DEPENDED_ON_TYPE IN (5, 14, 15, 18)
                                   OR (D.RDB$DEPENDED_ON_TYPE IN (0, 1)
                                       AND (EXISTS (SELECT 1 FROM SEGREDOS S
                                                    WHERE S.TIPO IN ('TABELA', 'COLUNA', 'LINHAS')
                                                      AND (S.NOME = TRIM(D.RDB$DEPENDED_ON_NAME)
                                                           OR S.NOME STARTING WITH TRIM(D.RDB$DEPENDED_ON_NAME) || '.'))
                                            OR EXISTS (SELECT 1 FROM RDB$RELATIONS V
                                                       WHERE V.RDB$RELATION_NAME = D.RDB$DEPENDED_ON_NAME
                                                         AND V.RDB$VIEW_BLR IS NOT NULL
                                                         AND NOT EXISTS (
                                                             SELECT 1 FROM SEGREDOS S
                                                             WHERE S.TIPO IN ('COLUNA', 'LINHAS')
                                                               AND 'VW_' || S.NOME STARTING WITH
                                                                   TRIM(V.RDB$RELATION_NAME) || '.'))))))),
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
