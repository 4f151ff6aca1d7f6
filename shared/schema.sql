-- The three tables of data.db. Columns are read by position: keep their order.
CREATE TABLE 设置 (
  名称 text,
  皮肤 text DEFAULT '玫瑰红',
  窗体高 text DEFAULT '639',
  n1 text DEFAULT '20',
  n2 text DEFAULT '20',
  n3 text DEFAULT '1',
  n4 text DEFAULT '1',
  n5 text DEFAULT '1',
  n6 text DEFAULT '1',
  n7 text DEFAULT '1',
  n8 text DEFAULT '1'
);
-- 排序 takes bound integers and quoted digits alike; integer affinity compares both as numbers.
CREATE TABLE 分类 (
  排序 integer,
  分类 text
);
CREATE TABLE 软件 (
  排序 integer,
  名称 text,
  路径 text,
  说明 text,
  分类 text
);
CREATE INDEX 软件_分类 ON 软件 (分类, 排序);
CREATE INDEX 软件_名称 ON 软件 (名称);
