# `godot3-server --path <copy> -e` bakes the ground's navigation mesh into the copy and quits.
tool
extends EditorPlugin

const Ground = preload("res://ground.gd")

func _enter_tree():
	var root = Spatial.new()
	Ground.build(root)
	get_editor_interface().get_base_control().add_child(root)
	var navmesh = Ground.navmesh_settings()
	NavigationMeshGenerator.bake(navmesh, root)
	ResourceSaver.save(Ground.NAVMESH, navmesh)
	print("peer: baked %d polygons into %s" % [navmesh.get_polygon_count(), Ground.NAVMESH])
	root.queue_free()
	get_tree().quit()
