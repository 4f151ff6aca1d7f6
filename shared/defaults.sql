-- The rows a new program folder starts with. n1 empty: no saved position yet.
INSERT INTO 设置 (名称, 皮肤, 窗体高, n1, n2, n3, n4, n5, n6, n7, n8)
  VALUES ('Tarnelo', '玫瑰红', '639', '', '', '0', '1', '1', '1', '1', '1');

INSERT INTO 分类 (排序, 分类) VALUES (1, '常用');
INSERT INTO 分类 (排序, 分类) VALUES (2, '系统');
INSERT INTO 分类 (排序, 分类) VALUES (3, '网络');

INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (1, '终端', '/usr/bin/x-terminal-emulator', '', '常用');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (2, '我的文档', '::{450D8FBA-AD25-11D0-98A8-0800361B1103}', '', '常用');
-- Debian's editor alternative is a terminal program: it opens in the terminal alternative.
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (3, '文本编辑器', '/usr/bin/x-terminal-emulator', '-e editor', '常用');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (1, '我的电脑', '::{20D04FE0-3AEA-1069-A2D8-08002B30309D}', '', '系统');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (2, '主文件夹', '~', '', '系统');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (3, '回收站', '::{645ff040-5081-101b-9f08-00aa002f954e}', '', '系统');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (4, '根目录', '/', '', '系统');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (1, 'Debian 主页', 'https://www.debian.org/', '', '网络');
INSERT INTO 软件 (排序, 名称, 路径, 说明, 分类) VALUES (2, '网上邻居', '::{208D2C60-3AEA-1069-A2D7-08002B30309D}', '', '网络');
